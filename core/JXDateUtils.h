#pragma once

// Class operations of JXUtils: date and time texts, seconds since 1970.
struct JXDateUtils
{
};
