/*
 * Builds the About dialog entirely in the constructor. A white side panel holds the program icon.
 * Beside it, a column of plain-text labels and flat link buttons shows the name, version, product
 * site, rights notice, maker site and translator credit, ending in an OK button that accepts.
 * Texts come from GetLocalizedText with English fallbacks. The font family and size from the
 * settings are set on the dialog before any child exists, so every child starts from them. The
 * layout is fixed-size, so the dialog is exactly as large as its contents ask.
 */
#include "app/about_box.h"

#include <QDate>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/product.h"
#include "app/shell_utils.h"
#include "db/entries/adate.h"
#include "services/install_folders.h"
#include "services/process_services.h"

// The year fills the %1 of the localized text, so a translation has to keep that placeholder for
// the year to appear.
QString RightsNotice(int year) {
  return GetLocalizedText(10005, QStringLiteral("Copyright © 2013-%1 Dalvo")).arg(year);
}

namespace {

// Plain text format keeps characters in localized strings from being read as rich text markup; the
// accessible name repeats the visible text for screen readers.
QLabel* PlainLabel(QWidget* parent, const char* name, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setTextFormat(Qt::PlainText);
  label->setAccessibleName(text);
  return label;
}

// A link: a flat button showing the host, opening the address.
QPushButton* Link(QWidget* parent, const char* name, const QUrl& url) {
  // Only the host is shown, so any path or query in the address is not visible but is still opened
  // on click.
  auto* link = new QPushButton(url.host(), parent);
  link->setObjectName(QString::fromLatin1(name));
  link->setFlat(true);
  link->setCursor(Qt::PointingHandCursor);
  link->setStyleSheet(
      QStringLiteral("QPushButton { color: #0645ad; text-decoration: underline; "
                     "border: none; text-align: left; padding: 0; }"));
  link->setAccessibleName(link->text());
  // The lambda holds its own copy of url, and parent as context ends the connection when the
  // parent is destroyed.
  QObject::connect(link, &QPushButton::clicked, parent, [url] { OpenUrl(url); });
  return link;
}

}  // namespace

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("AboutBox"));
  // The font is set on the dialog before any child is created, so the labels inherit family and
  // size and the bold and enlarged fonts below start from it.
  QFont font = this->font();
  if (!Settings::GetInterfaceFontName().isEmpty()) font.setFamily(Settings::GetInterfaceFontName());
  font.setPointSize(GetSettings().GetFontSize());
  setFont(font);
  setWindowTitle(GetLocalizedText(10000, QStringLiteral("About")));

  auto* panel = new QWidget(this);
  panel->setObjectName(QStringLiteral("Panel1"));
  // Without autoFillBackground the Window colour of the palette is not painted, and the panel
  // would not show white.
  panel->setAutoFillBackground(true);
  QPalette white = panel->palette();
  white.setColor(QPalette::Window, Qt::white);
  panel->setPalette(white);
  auto* icon = new QLabel(panel);
  icon->setObjectName(QStringLiteral("ProgramIcon"));
  icon->setPixmap(Product::Icon().pixmap(128, 128));
  icon->setAccessibleName(Product::Name());
  auto* panelLayout = new QVBoxLayout(panel);
  panelLayout->addWidget(icon);
  panelLayout->addStretch();

  productName_ = PlainLabel(this, "ProductName", Product::Name());
  QFont large = productName_->font();
  // Doubles whatever size the dialog font has, e.g. 10 points become 20.
  large.setPointSizeF(large.pointSizeF() * 2);
  large.setBold(true);
  productName_->setFont(large);
  productName_->setStyleSheet(QStringLiteral("color: #000080;"));
  version_ = PlainLabel(this, "LbVersion",
                        GetLocalizedText(10004, QStringLiteral("version ")) + Product::Version());
  QFont bold = version_->font();
  bold.setBold(true);
  version_->setFont(bold);
  version_->setStyleSheet(QStringLiteral("color: #606060;"));
  productUrl_ = Link(this, "ProductURL", ProductSiteUrl());
  copyright_ = PlainLabel(this, "Copyright", RightsNotice(dalvo::ADate::Today().Year()));
  companyUrl_ = Link(this, "CompanyURL", MakerSiteUrl());
  rightsReserved_ = PlainLabel(this, "LbRightsReserved",
                               GetLocalizedText(10001, QStringLiteral("All rights reserved")));
  translation_ = PlainLabel(this, "LbTranslation", GetLocalizedText(10002, QStringLiteral("")));
  translatorName_ =
      PlainLabel(this, "LbTranslatorName", GetLocalizedText(10003, QStringLiteral("")));
  // Each translation label is hidden when its localized text is empty, so no blank credit lines
  // appear; the spacing above them stays.
  translation_->setVisible(!translation_->text().isEmpty());
  translatorName_->setVisible(!translatorName_->text().isEmpty());
  ok_ = new QPushButton(GetLocalizedText(1, QStringLiteral("OK")), this);
  ok_->setObjectName(QStringLiteral("BtOk"));
  // As the default button, OK answers Enter and closes the dialog through accept.
  ok_->setDefault(true);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);

  auto* texts = new QVBoxLayout;
  texts->setContentsMargins(0, 12, 0, 0);
  texts->addWidget(productName_);
  texts->addWidget(version_);
  texts->addWidget(productUrl_);
  texts->addSpacing(12);
  texts->addWidget(copyright_);
  texts->addWidget(companyUrl_);
  texts->addWidget(rightsReserved_);
  texts->addSpacing(8);
  texts->addWidget(translation_);
  texts->addWidget(translatorName_);
  texts->addStretch();
  auto* okRow = new QHBoxLayout;
  okRow->addStretch();
  okRow->addWidget(ok_);
  texts->addLayout(okRow);
  auto* layout = new QHBoxLayout(this);
  // No left or top margin, so the white panel reaches the dialog's edges; the text column gets its
  // own top margin of 12 instead.
  layout->setContentsMargins(0, 0, 16, 12);
  layout->addWidget(panel);
  layout->addSpacing(16);
  // Stretch factor 1 gives any spare width to the text column rather than the icon panel.
  layout->addLayout(texts, 1);
  // SetFixedSize pins the dialog to its layout's size hint, so it cannot be resized and longer
  // translations widen it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}
