// The native callbacks the host class com.velk.fendravoli.TovaTovaAndroid
// declares as static natives. All must be called on the GL thread.
#pragma once

#include <jni.h>

extern "C" {
// The ad parameter string.
JNIEXPORT void JNICALL Java_com_velk_fendravoli_TovaTovaAndroid_sendContent(JNIEnv* env, jclass, jstring params);
// The distribution channel; no effect.
JNIEXPORT void JNICALL Java_com_velk_fendravoli_TovaTovaAndroid_getChanelID(JNIEnv*, jclass, jint channel);
// Ads and more games allowed (nonzero) or not.
JNIEXPORT void JNICALL Java_com_velk_fendravoli_TovaTovaAndroid_closeAll(JNIEnv*, jclass, jint ads, jint moreGames);
// The statement button and the interstitial after the service profile reply.
JNIEXPORT void JNICALL Java_com_velk_fendravoli_TovaTovaAndroid_statementAndMoregame(JNIEnv*, jclass, jint statement,
                                                                                     jint second,
                                                                                     jint loginInterstitial);
// The more-games view was closed.
JNIEXPORT void JNICALL Java_com_velk_fendravoli_TovaTovaAndroid_closeMore(JNIEnv*, jclass);
// A rewarded video finished or failed.
JNIEXPORT void JNICALL Java_com_velk_fendravoli_TovaTovaAndroid_SPShowSucc(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_com_velk_fendravoli_TovaTovaAndroid_SPShowFail(JNIEnv*, jclass);
// The video of a tag was watched: its reward, then the counters are saved.
JNIEXPORT void JNICALL Java_com_velk_fendravoli_TovaTovaAndroid_tvAdCallback(JNIEnv*, jclass, jint tag);
// Coins from the offer wall, and coins given by the host (with the coin sound).
JNIEXPORT void JNICALL Java_com_velk_fendravoli_TovaTovaAndroid_onJFQConsumeOver(JNIEnv*, jclass, jint coins);
JNIEXPORT void JNICALL Java_com_velk_fendravoli_TovaTovaAndroid_giveCoin(JNIEnv*, jclass, jint coins);
}
