#pragma once

// Narrows Qt's plugin folders to the build's provider and Qt's itemsoverlay,
// so Qt Location finds only them: a missing provider then fails the test
// instead of falling back to one that goes online.
void useOnlyBuiltProviders();
