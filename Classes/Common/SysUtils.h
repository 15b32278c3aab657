// SysUtils answers device facts that nothing in the game asks for yet: a
// device id, the phone type and number, and a connection check.
//
// Device identity is never kept in the clear: the only id ever stored is a
// random install id made from the time and random numbers, and a hardware
// id the host offers is answered only as a salted digest, never stored. The
// phone number is answered as the host gives it and is neither stored nor
// logged.
#pragma once

#include <string>

class SysUtils {
public:
    // The stored install id; else a digest of the host's hardware id; else
    // a new install id, which is stored.
    static std::string getDeviceId();
    static std::string getPhoneType();
    static std::string getPhoneNumber();
    static bool isConnected() { return true; }

    // The salted SHA-256 digest (lower-case hex) of a hardware id.
    static std::string digestOfHardwareId(const std::string& hardwareId);
    // A new install id: local date and time and six random numbers below
    // 1000.
    static std::string makeInstallId();

    SysUtils() = delete;
};
