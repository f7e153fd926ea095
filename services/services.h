#pragma once

// Everything a user of the services layer needs.
#include "services/clamp.h"
#include "services/date_text.h"
#include "services/float_text.h"
#include "services/format_settings.h"
#include "services/ini_file.h"
#include "services/install_folders.h"
#include "services/language_choice.h"
#include "services/lenient_parsing.h"
#include "services/localization_kit.h"
#include "services/logger.h"
#include "services/process_services.h"
#include "services/qt_environment.h"
#include "services/settings_column.h"
#include "services/settings_storage.h"
