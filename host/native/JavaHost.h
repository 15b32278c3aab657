// JavaHost starts the Java VM with the desktop host class on its class path
// and lets the host class load the game library, as the phone's activity
// does. Each frame the program calls pump() with the main loop's time, so
// the host class can deliver what it has queued (ad callbacks after their
// delay, measured on that time).
//
// When the jar or the VM is missing the program runs without a host: start()
// logs one line and answers false, and the game's calls into Java then answer
// their defaults.
#pragma once

#include <jni.h>

#include <string>
#include <vector>

namespace host {

class JavaHost {
public:
    // `libDir` holds host.jar and the game library; `properties` are more
    // "-Dname=value" options for the VM (the host class reads its settings
    // from them).
    bool start(const std::string& libDir, const std::vector<std::string>& properties);
    void pump(double loopSeconds);
    bool isRunning() const { return env_ != nullptr; }
    JNIEnv* env() const { return env_; }

private:
    // Logs and clears a pending Java exception; true when there was one.
    bool clearException(const char* during);

    JavaVM* vm_ = nullptr;
    JNIEnv* env_ = nullptr;
    jclass hostClass_ = nullptr;
    jmethodID pumpPending_ = nullptr;
};

}  // namespace host
