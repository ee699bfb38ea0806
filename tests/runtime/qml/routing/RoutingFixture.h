#pragma once

// The routing tests' QML engine and the objects they make from QML text.

#include "QmlFixture.h"

class RoutingFixture : public QmlFixture
{
};
