#pragma once

// Paging through a portal's list replies by their own figures. A reply may
// point anywhere, so paging moves only forwards on "next" and backwards on
// "previous", and a page size below 1 ends it: a reply that points back or
// stands still cannot make a caller loop.

namespace VexaRuntimeQt {

// The start of the page after the reply's, or -1 when there is none
// (nextStart -1, not above start, or no page size).
int portal_next_page_start(int start, int next_start, int limit);

// The start of the page before the reply's, never below 1, or -1 when the
// reply's page is the first or has no page size.
int portal_previous_page_start(int start, int limit);

} // namespace VexaRuntimeQt
