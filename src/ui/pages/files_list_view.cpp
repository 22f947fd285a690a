/*
 * Draws a centred, word-wrapped hint over the empty list after the normal tree painting.
 */
#include "ui/pages/files_list_view.h"

#include <QPainter>

namespace vellicor {

FilesListView::FilesListView(QWidget* parent) : QTreeWidget(parent) {}

void FilesListView::SetPlaceholderText(const QString& text) {
  placeholder_ = text;
  // A repaint is requested so that a changed hint shows at once.
  viewport()->update();
}

void FilesListView::paintEvent(QPaintEvent* event) {
  QTreeWidget::paintEvent(event);
  // Nothing extra is drawn once any row exists or while no hint text is set.
  if (topLevelItemCount() != 0 || placeholder_.isEmpty()) return;
  QPainter painter(viewport());
  QColor hint = palette().color(QPalette::Text);
  hint.setAlpha(128);  // as the editors draw their placeholder
  painter.setPen(hint);
  painter.drawText(viewport()->rect().adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap,
                   placeholder_);
}

}  // namespace vellicor
