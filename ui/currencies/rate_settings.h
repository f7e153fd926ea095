#pragma once

#include <QString>
#include <QUrl>
#include <cstdint>

namespace Settings {
class CSettingsStorage;
}

// The rate download's options in section "Main" of the settings, the services
// it can ask, and the check the main window makes after a database has been
// opened.
namespace RateSettings {

inline QString Section() { return QStringLiteral("Main"); }
inline QString ServerKey() { return QStringLiteral("ExRateServer"); }
inline QString AutoUpdateKey() { return QStringLiteral("AutoUpdateExRates"); }
inline QString LastUpdateKey() { return QStringLiteral("LastUpdateExRates"); }
inline QString CsvUrlKey() { return QStringLiteral("ExRateCsvUrl"); }
inline QString ConverterUrlKey() { return QStringLiteral("ExRateConverterUrl"); }
inline QString ReferenceUrlKey() { return QStringLiteral("ExRateReferenceUrl"); }

// The European Central Bank, whose daily reference rates are the default
// source: the only one of the three with a host of its own.
inline QString DefaultReferenceUrl() { return QStringLiteral("https://www.ecb.europa.eu"); }

// Today as the settings keep it: the class library's floating date of today
// truncated, that is the engine's day number plus 25569.
int32_t TodayDateNumber();

// Whether the main window downloads rates now, once a database has been
// opened and the user has logged in: when the automatic download is switched
// on and no run has started today yet.
bool IsDownloadDue(const Settings::CSettingsStorage& settings, int32_t todayDateNumber);
bool IsDownloadDue();

}  // namespace RateSettings

// The three services a run can ask. The numbers are those stored under
// "ExRateServer"; the first two are the quote services of old, which only run
// against a host set in the settings.
enum class TRateSource : int {
  kCsvQuotes = 0,
  kConverter = 1,
  kReference = 2,
};
constexpr int kRateSourceCount = 3;

// The base addresses of the services, taken from the settings. A setting that
// is not an absolute http or https address with a host is ignored: for the
// quote services the service is then unavailable; for the reference rates
// the default host is used.
class TRateServices {
 public:
  static TRateServices FromSettings(const Settings::CSettingsStorage& settings);
  static TRateServices FromSettings();

  // The base address of a service; invalid when none is set.
  QUrl Base(TRateSource source) const;
  bool IsAvailable(TRateSource source) const { return Base(source).isValid(); }
  // The stored choice, limited to the services there are, or the reference
  // rates when the chosen service has no host.
  TRateSource Chosen(int stored) const;
  // What names a service to the user: its kind and its site. Not translated.
  QString Caption(TRateSource source) const;
  // The site alone, for messages.
  QString SiteName(TRateSource source) const;

  // An absolute http or https address with a host, without user name,
  // password, query or fragment; invalid for anything else.
  static QUrl ServiceBase(const QString& setting);

 private:
  QUrl csv_;
  QUrl converter_;
  QUrl reference_;
};
