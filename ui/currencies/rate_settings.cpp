/*
 * Reads the rate download's options from the settings and turns the three service addresses into
 * checked base URLs. FromSettings passes each stored address through ServiceBase; Chosen, Base,
 * SiteName and Caption then answer from those three URLs, so a service without a valid base shows
 * "-" as its site and is never chosen.
 */
#include "ui/currencies/rate_settings.h"

#include "db/entries/adate.h"
#include "services/clamp.h"
#include "services/process_services.h"

namespace RateSettings {

int32_t TodayDateNumber() {
  // The settings keep dates in this shifted numbering, so the day number alone would not compare
  // with the stored last date.
  return dalvo::ADate::Today().DayNumber() + dalvo::ADate::kFloatingEpoch;
}

bool IsDownloadDue(const Settings::CSettingsStorage& settings, int32_t todayDateNumber) {
  // Due only when the automatic setting is exactly 1 and the last date is before today; a missing
  // automatic key reads 0, never due, while a missing last date reads 2, due on any later day.
  return settings.ReadInteger(Section(), AutoUpdateKey(), 0) == 1 &&
         settings.ReadInteger(Section(), LastUpdateKey(), 2) < todayDateNumber;
}

bool IsDownloadDue() { return IsDownloadDue(GetSettings(), TodayDateNumber()); }

}  // namespace RateSettings

TRateServices TRateServices::FromSettings(const Settings::CSettingsStorage& settings) {
  using namespace RateSettings;
  TRateServices services;
  // A missing or refused address gives an invalid QUrl, which makes the quote service unavailable.
  services.csv_ = ServiceBase(settings.ReadString(Section(), CsvUrlKey(), QString()));
  services.converter_ = ServiceBase(settings.ReadString(Section(), ConverterUrlKey(), QString()));
  services.reference_ = ServiceBase(settings.ReadString(Section(), ReferenceUrlKey(), QString()));
  // Only the reference rates fall back, to the default address.
  if (!services.reference_.isValid()) services.reference_ = ServiceBase(DefaultReferenceUrl());
  return services;
}

TRateServices TRateServices::FromSettings() { return FromSettings(GetSettings()); }

QUrl TRateServices::ServiceBase(const QString& setting) {
  // The setting is trimmed first, and strict parsing refuses text that tolerant parsing would
  // repair.
  const QUrl url(setting.trimmed(), QUrl::StrictMode);
  // A relative address or one without a host is refused.
  if (!url.isValid() || url.isRelative() || url.host().isEmpty()) return QUrl();
  const QString scheme = url.scheme().toLower();
  if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) return QUrl();
  // Credentials, a query or a fragment make the whole address refused rather than stripped.
  if (!url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment()) return QUrl();
  return url;
}

QUrl TRateServices::Base(TRateSource source) const {
  switch (source) {
    case TRateSource::kCsvQuotes:
      return csv_;
    case TRateSource::kConverter:
      return converter_;
    case TRateSource::kReference:
      return reference_;
  }
  // Reached only for a value outside the three enumerators.
  return QUrl();
}

TRateSource TRateServices::Chosen(int stored) const {
  // The stored number is clamped before the cast, so 7 becomes the reference rates and -1 the CSV
  // quotes; an unavailable choice also falls back to the reference rates.
  const auto source = static_cast<TRateSource>(Clamp(stored, 0, kRateSourceCount - 1));
  return IsAvailable(source) ? source : TRateSource::kReference;
}

QString TRateServices::SiteName(TRateSource source) const {
  const QUrl base = Base(source);
  // An invalid base shows as "-".
  return base.isValid() ? base.host() : QStringLiteral("-");
}

QString TRateServices::Caption(TRateSource source) const {
  switch (source) {
    case TRateSource::kCsvQuotes:
      // The kind is looked up as localized text with this fallback, then the site is appended.
      return GetLocalizedText(27030, QStringLiteral("CSV quotes: ")) + SiteName(source);
    case TRateSource::kConverter:
      return GetLocalizedText(27031, QStringLiteral("Currency converter: ")) + SiteName(source);
    case TRateSource::kReference:
      return GetLocalizedText(27032, QStringLiteral("ECB reference rates: ")) + SiteName(source);
  }
  return QString();
}
