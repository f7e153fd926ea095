#pragma once

// Everything a user of the entry records needs.
#include "db/entries/adate.h"
#include "db/entries/base_entry.h"
#include "db/entries/entry_factory.h"
#include "db/entries/entry_store.h"
#include "db/entries/environment.h"
#include "db/entries/header.h"
#include "db/entries/link_entries.h"
#include "db/entries/record_image.h"
#include "db/entries/schedule_rule.h"
#include "db/entries/streams.h"
#include "db/entries/tagged_entry.h"
