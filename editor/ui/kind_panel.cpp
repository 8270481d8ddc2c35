#include "editor/ui/kind_panel.h"

namespace trwk {

KindPanel::KindPanel(EditorHost& host, QWidget* parent) : QWidget(parent), host(host) {}

KindPanel::~KindPanel() = default;

}  // namespace trwk
