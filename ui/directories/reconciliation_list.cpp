/*
 * Keeps one process-wide factory for reconciliation lists; Create builds lists through it once
 * SetFactory installs one.
 */
#include "ui/directories/reconciliation_list.h"

namespace {

ReconciliationList::TFactory& Factory() {
  static ReconciliationList::TFactory factory;
  return factory;
}

}  // namespace

namespace ReconciliationList {

void SetFactory(TFactory factory) { Factory() = std::move(factory); }

std::unique_ptr<IReconciliationList> Create(TSession& session, QWidget* parent) {
  // Until a factory is installed, callers get null.
  if (Factory()) return Factory()(session, parent);
  return nullptr;
}

}  // namespace ReconciliationList
