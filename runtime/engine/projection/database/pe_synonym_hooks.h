#pragma once

// Installs the synonym lookups that search the databases' synonym records
// in place of the engine's own tables (once per process).
void pe_install_database_synonym_hooks();
