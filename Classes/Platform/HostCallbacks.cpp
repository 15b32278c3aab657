// The native callbacks the host calls, exported under the host class's name
// (com.velk.fendravoli.TovaTovaAndroid). Each ignores its class argument and
// must be called on the GL thread: they change the ad policy, add coins,
// play sounds and hand video rewards to screens directly.
#include "Platform/HostCallbacks.h"

#include <string>

#include "Common/JniString.h"
#include "Common/StringWithFormat.h"
#include "Data/DicManager.h"
#include "Platform/AdManager.h"
#include "Platform/AndroidHelper.h"

extern "C" {

JNIEXPORT void JNICALL Java_com_velk_fendravoli_TovaTovaAndroid_sendContent(JNIEnv* env, jclass, jstring params)
{
    std::string text = jstringTostring(env, params);
    AdManager::getInstance()->onInitialized(text.c_str());
}

JNIEXPORT void JNICALL Java_com_velk_fendravoli_TovaTovaAndroid_getChanelID(JNIEnv*, jclass, jint)
{
    // The distribution channel has no effect on the game.
}

JNIEXPORT void JNICALL Java_com_velk_fendravoli_TovaTovaAndroid_closeAll(JNIEnv*, jclass, jint ads, jint moreGames)
{
    AdManager::getInstance()->setAdsAllowed(ads != 0);
    AdManager::getInstance()->setMoregamesAllowed(moreGames != 0);
}

JNIEXPORT void JNICALL Java_com_velk_fendravoli_TovaTovaAndroid_statementAndMoregame(JNIEnv*, jclass, jint statement,
                                                                                     jint, jint loginInterstitial)
{
    AdManager::getInstance()->setStatementOn(statement != 0);
    AdManager::getInstance()->setLoginChapingOn(loginInterstitial != 0);
}

JNIEXPORT void JNICALL Java_com_velk_fendravoli_TovaTovaAndroid_closeMore(JNIEnv*, jclass)
{
    AdManager::getInstance()->closeMoreGames();
}

JNIEXPORT void JNICALL Java_com_velk_fendravoli_TovaTovaAndroid_SPShowSucc(JNIEnv*, jclass)
{
    DicManager::SPShowSucc();
}

JNIEXPORT void JNICALL Java_com_velk_fendravoli_TovaTovaAndroid_SPShowFail(JNIEnv*, jclass)
{
    DicManager::SPShowFail();
}

JNIEXPORT void JNICALL Java_com_velk_fendravoli_TovaTovaAndroid_tvAdCallback(JNIEnv*, jclass, jint tag)
{
    AndroidHelper::onVideoOver(tag);
    DicManager::shareDicManager()->save();
}

JNIEXPORT void JNICALL Java_com_velk_fendravoli_TovaTovaAndroid_onJFQConsumeOver(JNIEnv*, jclass, jint coins)
{
    AndroidHelper::onJFQConsumeOver(coins);
}

JNIEXPORT void JNICALL Java_com_velk_fendravoli_TovaTovaAndroid_giveCoin(JNIEnv*, jclass, jint coins)
{
    DicManager* manager = DicManager::shareDicManager();
    manager->addMoney(StringWithFormat("%d", coins));
    manager->playEffect("jinbi.wav");
}

}  // extern "C"
