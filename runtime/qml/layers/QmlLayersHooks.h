#pragma once

// What the layers package lends the packages below it: the wrappers of its
// types that a lower type hands out (a query's dynamic layer info). Installed
// once when the module registers its types.
namespace QmlLayersHooks {

void install();

} // namespace QmlLayersHooks
