#pragma once

// The feature tests' QML engine and the objects they make from QML text.

#include "QmlFixture.h"

class FeaturesFixture : public QmlFixture
{
};
