#pragma once

// The engine's route task for API code. Its directions headers have a member
// named `slots`, which Qt's keyword macro would rewrite; the macro is lifted
// around the engine headers and restored after them (a unity build may have
// seen Qt headers before this one).

#ifdef slots
#define VEXA_ROUTING_RESTORE_SLOTS
#undef slots
#endif

#include "geodatabase/database/Database.h"
#include "network_analyst/errors/Network_analyst_exception.h"
#include "network_analyst/network/Transportation_network.h"
#include "network_analyst/records/Route_settings.h"
#include "network_analyst/solver/Route_task.h"
#include "network_analyst/solver/Solved_route.h"

#ifdef VEXA_ROUTING_RESTORE_SLOTS
#define slots Q_SLOTS
#undef VEXA_ROUTING_RESTORE_SLOTS
#endif
