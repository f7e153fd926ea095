#pragma once

// Reading database files of the old block format and converting them.
#include "db/file/old_format/convert_old_database.h"
#include "db/file/old_format/converted_database.h"
#include "db/file/old_format/legacy_text.h"
#include "db/file/old_format/old_block_chain.h"
#include "db/file/old_format/old_block_layout.h"
#include "db/file/old_format/old_database_converter.h"
#include "db/file/old_format/old_id_map.h"
