// Precompiled for the tests: the product's headers plus the test library. The umbrella is here so a test that still
// includes it pays for it once.
#pragma once

#include "product.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtTest>
