// The library's entry points, as the host's VM and renderer call them. The
// desktop program calls the native init directly.
#pragma once

#include <jni.h>

extern "C" {
// Hands the VM to the engine; answers JNI 1.4.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved);
// The renderer's surface was created: the first call starts the game, later
// calls only reload GL state.
JNIEXPORT void JNICALL Java_com_velk_fendravoli_TovaTovaRenderer_nativeInit(JNIEnv* env, jobject renderer,
                                                                           jint width, jint height);
}
