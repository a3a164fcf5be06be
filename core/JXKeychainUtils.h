#pragma once

// Class operations of JXUtils: the keychain device identifier.
struct JXKeychainUtils
{
};
