// How wide a tree control must be to show a node whole, measured as Qt draws it.
#include "platform/forms/qt_binding.h"

#include <QApplication>
#include <QFontMetrics>
#include <QStyle>
#include <QTreeView>

#include <cmath>

namespace tulve::forms {

constexpr double kTwipsPerPixel = 15.0;

int QtHost::treeNodeWidthTwips(const TreeView& tree, int depth, const QString& text) const {
    const auto* view = qobject_cast<const QTreeView*>(widgetFor(tree));
    const QStyle* style = view ? view->style() : QApplication::style();
    const QFontMetrics fm(view ? view->font() : QApplication::font());
    // Every level is indented once more than its parent, the roots once for their expand mark.
    const int indent = view ? view->indentation() : style->pixelMetric(QStyle::PM_TreeViewIndentation);
    const int frame = view ? view->frameWidth() : style->pixelMetric(QStyle::PM_DefaultFrameWidth);
    const int textMargin = style->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1;
    const int scrollBar = style->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int px = 2 * frame + (depth + 1) * indent + 2 * textMargin + fm.horizontalAdvance(text) + scrollBar;
    // Rounded up, so that the pixels of the twips given back are never fewer than measured.
    return static_cast<int>(std::ceil(px * kTwipsPerPixel / scale().x));
}

}  // namespace tulve::forms
