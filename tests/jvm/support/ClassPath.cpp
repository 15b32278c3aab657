// Compiled into each JVM test program with the class path it was given.
#include "tests/jvm/support/JavaVm.h"

const char* const tova::test::kJvmClassPath = TOVA_JVM_CLASS_PATH;
