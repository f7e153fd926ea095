#pragma once

// Everything a user of the database model needs.
#include "db/core/core.h"
#include "db/model/account_sums.h"
#include "db/model/category_levels.h"
#include "db/model/dalvo_db.h"
#include "db/model/entry_lists.h"
#include "db/model/exchange_rate_table.h"
#include "db/model/history_builder.h"
#include "db/model/orders.h"
#include "db/model/queries.h"
#include "db/model/transaction_history.h"
