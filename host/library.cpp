// libtovatova.so is the game library and the engine linked whole; its JNI
// entry points live in the game's platform bridge. This unit only gives the
// shared library a source of its own.
