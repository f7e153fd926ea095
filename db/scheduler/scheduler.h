#pragma once

// Everything a user of the recurrence scheduler needs: rule evaluation on its
// own, and the model whose due-occurrence, occurrence and apply-now
// operations it implements.
#include "db/model/model.h"
#include "db/scheduler/recurrence.h"
