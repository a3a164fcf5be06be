#pragma once

// Class operations of JXUtils: advertising identifier, text sizes, validators, conversions.
struct JXGeneralUtils
{
};
