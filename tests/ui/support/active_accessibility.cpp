#include "ui/support/active_accessibility.h"

#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <QAccessible>

namespace window_test {

namespace {

// QAccessible::isActive() answers what the platform's accessibility says;
// QAccessible::setActive alone only tells the observers. The offscreen
// platform has the plain one every platform has, switched off.
QPlatformAccessibility* PlatformAccessibility() {
  QPlatformIntegration* integration = QGuiApplicationPrivate::platformIntegration();
  return integration ? integration->accessibility() : nullptr;
}

}  // namespace

TActiveAccessibility::TActiveAccessibility(bool on) {
  if (!on) return;
  QPlatformAccessibility* accessibility = PlatformAccessibility();
  if (!accessibility) {
    ADD_FAILURE() << "the platform has no accessibility to switch on";
    return;
  }
  switched_ = true;
  wasActive_ = accessibility->isActive();
  accessibility->setActive(true);
  EXPECT_TRUE(QAccessible::isActive());
}

TActiveAccessibility::~TActiveAccessibility() {
  if (!switched_) return;
  if (QPlatformAccessibility* accessibility = PlatformAccessibility()) {
    accessibility->setActive(wasActive_);
  }
}

std::string ScreenReaderCase(const testing::TestParamInfo<bool>& info) {
  return info.param ? "ScreenReaderRunning" : "ScreenReaderStartedLater";
}

}  // namespace window_test
