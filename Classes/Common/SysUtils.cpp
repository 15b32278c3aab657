/*
 * Finds a device id by trying the stored install id, then the hardware id, then a newly made id.
 * Once an install id is stored, it wins over a hardware id that turns up later.
 */
#include "Common/SysUtils.h"

#include <openssl/evp.h>

#include <cstdlib>

#include "Common/UserConfig.h"
#include "Platform/AndroidHelper.h"
#include "engine/base/Format.h"
#include "engine/platform/Clock.h"

namespace {
// Keeps the digest of this app apart from any other digest of the same id.
const char* const kHardwareIdSalt = "tovatova.device.";
}

std::string SysUtils::getDeviceId()
{
    std::string stored = UserConfig::getInstance()->getIdfa("");
    if (!stored.empty()) return stored;
    std::string hardwareId = AndroidHelper::getParam("phoneImei");
    // The digest is not stored, so it is computed again at each call; the same hardware id gives
    // the same answer.
    if (!hardwareId.empty()) return digestOfHardwareId(hardwareId);
    std::string installId = makeInstallId();
    UserConfig::getInstance()->setIdfa(installId.c_str());
    return installId;
}

std::string SysUtils::getPhoneType()
{
    return AndroidHelper::getParam("phoneType");
}

std::string SysUtils::getPhoneNumber()
{
    return AndroidHelper::getParam("phoneNumber");
}

std::string SysUtils::digestOfHardwareId(const std::string& hardwareId)
{
    std::string salted = kHardwareIdSalt + hardwareId;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!EVP_Digest(salted.data(), salted.size(), digest, &length, EVP_sha256(), nullptr)) return "";
    std::string hex;
    // Two digits per byte keep the leading zero (10 gives "0a"), so the 32-byte digest gives 64
    // characters.
    for (unsigned int i = 0; i < length; ++i) hex += engine::format("%02x", digest[i]);
    return hex;
}

std::string SysUtils::makeInstallId()
{
    std::tm now = engine::Clock::localCalendar();
    // Fourteen date and time digits and six groups of three make 32 characters.
    return engine::format("%04d%02d%02d%02d%02d%02d%03d%03d%03d%03d%03d%03d", now.tm_year + 1900,
                          now.tm_mon + 1, now.tm_mday, now.tm_hour, now.tm_min, now.tm_sec, std::rand() % 1000,
                          std::rand() % 1000, std::rand() % 1000, std::rand() % 1000, std::rand() % 1000,
                          std::rand() % 1000);
}
