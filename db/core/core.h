#pragma once

// Everything a user of the core entry store needs.
#include "db/core/core_db.h"
#include "db/core/db_header.h"
#include "db/core/file_header.h"
#include "db/core/id_generator.h"
#include "db/core/load_report.h"
#include "db/core/text_pool.h"
#include "db/core/undo_step.h"
#include "db/entries/entries.h"
