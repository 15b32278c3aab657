/*
 * Opens the Java VM's library at run time, creates a VM, finds the host class, calls its static
 * boot(), and later passes the loop's time to its static pumpPending(long). env_ doubles as the
 * running flag: creating the VM sets it, and start() puts it back to null whenever it then fails,
 * which turns pump() into a no-op. JNI ties an env to its thread, so pump() belongs on the thread
 * that ran start().
 */
#include "host/native/JavaHost.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include "engine/base/Log.h"
#include "host/native/Console.h"

namespace host {

namespace {
const char* const kHostClass = "com/velk/fendravoli/TovaTovaAndroid";

bool fileExists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The VM's library is opened only when the Java host starts: mapped at
// program start it costs megabytes of resident memory even in the plays
// that never start it. It stays open for the life of the program.
bool createJavaVm(JavaVM** vm, JNIEnv** env, JavaVMInitArgs* args)
{
    using CreateJavaVm = jint (*)(JavaVM**, void**, void*);
    // RTLD_GLOBAL offers the VM's symbols to libraries loaded later, and RTLD_NOW makes an
    // unresolved symbol fail here instead of at some later call.
    void* library = dlopen(TOVA_JVM_LIBRARY, RTLD_NOW | RTLD_GLOBAL);
    if (!library) {
        complain("JavaHost: cannot open the Java VM library (%s)", dlerror());
        return false;
    }
    auto create = reinterpret_cast<CreateJavaVm>(dlsym(library, "JNI_CreateJavaVM"));
    if (!create) {
        complain("JavaHost: the Java VM library has no JNI_CreateJavaVM");
        return false;
    }
    return create(vm, reinterpret_cast<void**>(env), args) == JNI_OK;
}
}  // namespace

bool JavaHost::start(const std::string& libDir, const std::vector<std::string>& properties)
{
    std::string jar = libDir + "/host.jar";
    if (!fileExists(jar)) {
        complain("JavaHost: %s not found; running without the Java host", jar.c_str());
        return false;
    }
    std::string classPath = "-Djava.class.path=" + jar;
    std::string libraryPath = "-Djava.library.path=" + libDir;
    // -Xrs leaves SIGINT and SIGTERM to the program, so closing still ends
    // the frame loop cleanly.
    std::vector<std::string> texts = {classPath, libraryPath, "-Xrs"};
    texts.insert(texts.end(), properties.begin(), properties.end());
    std::vector<JavaVMOption> options;
    // Each option points into a string of `texts`, so that vector must neither change nor go away
    // before the VM is created.
    for (std::string& text : texts) options.push_back({&text[0], nullptr});
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = jint(options.size());
    args.options = options.data();
    // With JNI_FALSE, an option the VM does not know makes its creation fail instead of being
    // ignored.
    args.ignoreUnrecognized = JNI_FALSE;
    if (!createJavaVm(&vm_, &env_, &args)) {
        complain("JavaHost: the Java VM did not start; running without the Java host");
        vm_ = nullptr;
        env_ = nullptr;
        return false;
    }
    jclass local = env_->FindClass(kHostClass);
    if (clearException("FindClass") || !local) {
        complain("JavaHost: class %s not found; running without the Java host", kHostClass);
        env_ = nullptr;
        return false;
    }
    // FindClass gives a local reference; pump() uses the class in later frames, so it needs a
    // global one.
    hostClass_ = static_cast<jclass>(env_->NewGlobalRef(local));
    env_->DeleteLocalRef(local);
    jmethodID boot = env_->GetStaticMethodID(hostClass_, "boot", "()V");
    if (clearException("boot lookup") || !boot) {
        env_ = nullptr;
        return false;
    }
    env_->CallStaticVoidMethod(hostClass_, boot);
    if (clearException("boot")) {
        env_ = nullptr;
        return false;
    }
    pumpPending_ = env_->GetStaticMethodID(hostClass_, "pumpPending", "(J)V");
    // A host class without pumpPending still counts as started: isRunning() stays true and pump()
    // does nothing.
    if (clearException("pumpPending lookup")) pumpPending_ = nullptr;
    engine::log("JavaHost: started with %s", jar.c_str());
    return true;
}

void JavaHost::pump(double loopSeconds)
{
    if (!env_ || !pumpPending_) return;
    // Java gets whole nanoseconds: 0.5 s becomes 500000000.
    env_->CallStaticVoidMethod(hostClass_, pumpPending_, static_cast<jlong>(loopSeconds * 1e9));
    clearException("pumpPending");
}

// It needs env_, so start() calls it before setting env_ to null. Clearing matters because most
// JNI calls are not allowed while an exception is pending.
bool JavaHost::clearException(const char* during)
{
    if (!env_ || !env_->ExceptionCheck()) return false;
    complain("JavaHost: Java exception during %s", during);
    env_->ExceptionDescribe();
    env_->ExceptionClear();
    return true;
}

}  // namespace host
