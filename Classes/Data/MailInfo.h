// MailInfo, one mail of the game service's mail list, is a record of the
// service client's list replies; it is defined with them.
#pragma once

#include "Depends/OrvexSDK/OrvexListElements.h"
