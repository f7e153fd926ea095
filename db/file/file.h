#pragma once

// Everything a user of the database file layer needs.
#include "db/constants/constants.h"
#include "db/file/amount_text.h"
#include "db/file/compressed_body.h"
#include "db/file/database.h"
#include "db/file/file_status.h"
#include "db/file/file_streams.h"
#include "db/file/password_record.h"
#include "db/file/safe_file_write.h"
#include "db/model/model.h"
