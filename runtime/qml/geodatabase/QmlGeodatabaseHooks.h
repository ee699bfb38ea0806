#pragma once

// What the geodatabase package lends the features package below it: the
// wrappers of geodatabase tables, features and table iterators that the
// feature factories hand out. Installed once when the module registers its
// types.
namespace QmlGeodatabaseHooks {

void install();

} // namespace QmlGeodatabaseHooks
