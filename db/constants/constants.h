#pragma once

// Built-in constant tables of the program.
#include "db/constants/currency_tables.h"
