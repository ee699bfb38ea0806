#pragma once

// The framework's images live in its static library; a test that lists or
// reads them links them in first.
void initImageResources();
