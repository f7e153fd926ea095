#include "ui/common/date_field.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "services/date_text.h"
#include "services/process_services.h"
#include "services/settings_storage.h"

namespace {

// A run of one letter of the settings' format as a section of the edit.
QString Section(char16_t letter, qsizetype run) {
  switch (letter) {
    case u'd':
      return run <= 2   ? QStringLiteral("dd")
             : run == 3 ? QStringLiteral("ddd")
                        : QStringLiteral("dddd");
    case u'm':
      return run <= 2   ? QStringLiteral("MM")
             : run == 3 ? QStringLiteral("MMM")
                        : QStringLiteral("MMMM");
    default:
      return run <= 2 ? QStringLiteral("yy") : QStringLiteral("yyyy");
  }
}

// Literal text of a display format: quoted, a quote written twice.
QString Literal(QStringView text) {
  if (text.isEmpty()) return QString();
  QString quoted = text.toString();
  quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
  return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

}  // namespace

QString DateFieldFormat(QStringView settingsFormat, QChar separator) {
  QString format;
  QString literal;
  bool day = false, month = false, year = false;
  Settings::WalkDateFormat(
      settingsFormat, separator, [&literal](QStringView text) { literal += text; },
      [&](char16_t letter, qsizetype run) {
        format += Literal(literal);
        literal.clear();
        format += Section(letter, run);
        if (letter == u'd') {
          day = day || run <= 2;  // a day name is no day of the month
        } else {
          (letter == u'm' ? month : year) = true;
        }
      });
  format += Literal(literal);
  if (day && month && year) return format;
  const QString between = Literal(QString(separator.isNull() ? QChar(u'/') : separator));
  return QStringLiteral("dd") + between + QStringLiteral("MM") + between + QStringLiteral("yyyy");
}

TDateField::TDateField(QWidget* parent) : QDateEdit(parent) {
  lineEdit()->installEventFilter(this);
}

void TDateField::keyPressEvent(QKeyEvent* event) {
  const QString text = event->text();
  const bool typed = text.size() == 1 && text.at(0).isPrint() && !text.at(0).isSpace();
  const bool separator = typed && !text.at(0).isLetterOrNumber();
  if (separator && movedOnByTyping_) {
    movedOnByTyping_ = false;
    event->accept();
    return;
  }
  const Section before = currentSection();
  QDateEdit::keyPressEvent(event);
  movedOnByTyping_ = typed && !separator && currentSection() != before;
}

bool TDateField::eventFilter(QObject* watched, QEvent* event) {
  // A click (not a drag that selected text) takes the part it lands on,
  // once the edit has placed its cursor.
  if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease) {
    QMetaObject::invokeMethod(
        this,
        [this] {
          if (!lineEdit()->hasSelectedText() && currentSection() != QDateTimeEdit::NoSection)
            setSelectedSection(currentSection());
        },
        Qt::QueuedConnection);
  }
  return QDateEdit::eventFilter(watched, event);
}

QDateEdit* NewDateField(QWidget* parent, const QString& name) {
  const Settings::TFormatSettings& formats = GetSettings().FormatSettings;
  auto* field = new TDateField(parent);
  field->setObjectName(name);
  field->setCalendarPopup(true);
  field->setLocale(InterfaceLocale());
  field->setDisplayFormat(DateFieldFormat(formats.ShortDateFormat, formats.DateSeparator));
  return field;
}

void ShowLongDates(QDateEdit* edit) {
  const QLocale locale = InterfaceLocale();
  edit->setLocale(locale);
  edit->setDisplayFormat(locale.dateFormat(QLocale::LongFormat));
  // A long one: a Wednesday in September; and room for the drop-down button.
  const QString longest = locale.toString(QDate(2000, 9, 27), edit->displayFormat());
  edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(longest) + 48);
}
