#include "platform/forms/form.h"
#include "platform/forms/tree_model.h"
#include "tests/platform/forms/large_tree.h"

#include <gtest/gtest.h>

namespace tulve::forms {
namespace {

class LargeTree : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        form = new Form(QStringLiteral("frmMain"));
        tree = &form->addTree(QStringLiteral("tvwTree"));
        test::BuildLargeTree(*tree);
    }
    static void TearDownTestSuite() {
        delete form;
        form = nullptr;
        tree = nullptr;
    }
    static Form* form;
    static TreeView* tree;
};

Form* LargeTree::form = nullptr;
TreeView* LargeTree::tree = nullptr;

// The digest was taken from the tree as it was held before its nodes moved into one table
// (a hash of nodes with vectors of child keys): keys, texts, order and full paths unchanged.
TEST_F(LargeTree, ShowsTheKeysTextsAndOrderItShowedBefore) {
    EXPECT_EQ(tree->count(), 122218);
    EXPECT_EQ(test::TreeDigest(*tree), QByteArray("bef7200f6ae3847851eb2dfb41e9fb2f907bc66b"));
}

// The widget's model walks the same nodes in the same order, with the same texts, and finds
// its way back from every node to its parent.
TEST_F(LargeTree, ItsViewModelShowsTheSameNodesInTheSameOrder) {
    TreeModel model(*tree);
    QStringList keys, texts;
    std::vector<QModelIndex> pending{QModelIndex()};
    while (!pending.empty()) {
        const QModelIndex at = pending.back();
        pending.pop_back();
        if (at.isValid()) {
            keys << model.keyOf(at);
            texts << at.data().toString();
        }
        const int rows = model.rowCount(at);
        ASSERT_EQ(model.hasChildren(at), rows > 0);
        for (int r = rows - 1; r >= 0; --r) {
            const QModelIndex child = model.index(r, 0, at);
            ASSERT_EQ(model.parent(child), at) << model.keyOf(child).toStdString();
            pending.push_back(child);
        }
    }
    ASSERT_EQ(keys, tree->keysInOrder());
    for (qsizetype i = 0; i < keys.size(); i += 97)
        EXPECT_EQ(texts[i], tree->textOf(keys[i]));
    EXPECT_EQ(model.indexOf(keys.back()).data(Qt::UserRole).toString(), keys.back());
    EXPECT_FALSE(model.indexOf(QStringLiteral("no such key")).isValid());
}

}  // namespace
}  // namespace tulve::forms
