#include <gtest/gtest.h>

#include "CAttributes.h"
#include "GuiTestSupport.h"

using namespace guitest;

namespace
{

using R = core::rect<s32>;

//! An element whose clipping switches the tests can reach.
class ClipElement : public RecordingElement
{
public:
    ClipElement(IGUIElement* parent, const R& r) : RecordingElement("clip", nullptr, parent, r) {}
    void setIgnoreAllClipping(bool on) { IgnoreAllClipping = on; }
};

//! A root of the given size with no parent, as the environment's root is.
IGUIElement* makeRoot(s32 w, s32 h)
{
    return new (EMH_DEFAULT) RecordingElement("root", nullptr, nullptr, R(0, 0, w, h));
}

} // namespace

TEST(GuiElementPosition, RightEdgeFollowsParentResizeByAlignment)
{
    struct Case
    {
        EGUI_ALIGNMENT align;
        s32 newParentWidth;
        s32 right;
    };
    const Case cases[] = {
        {EGUIA_UPPERLEFT, 150, 50}, {EGUIA_LOWERRIGHT, 150, 100}, {EGUIA_CENTER, 150, 75}, {EGUIA_SCALE, 150, 75},
        {EGUIA_CENTER, 95, 48},     {EGUIA_LOWERRIGHT, 95, 45},   {EGUIA_SCALE, 95, 47}, // 0.5 * 95 truncated
    };
    for (const Case& c : cases) {
        IGUIElement* root = makeRoot(100, 100);
        IGUIElement* child = addElement("child", nullptr, root, R(10, 10, 50, 50));
        child->setAlignment(EGUIA_UPPERLEFT, c.align, EGUIA_UPPERLEFT, EGUIA_UPPERLEFT);
        root->setRelativePosition(R(0, 0, c.newParentWidth, 100));
        EXPECT_EQ(child->getRelativePosition(), R(10, 10, c.right, 50))
            << "alignment " << c.align << ", parent width " << c.newParentWidth;
        root->drop();
    }
}

TEST(GuiElementPosition, ScaledEdgesKeepTheirFractionThroughRepeatedResizes)
{
    IGUIElement* root = makeRoot(200, 100);
    IGUIElement* child = addElement("child", nullptr, root, R(0, 0, 10, 10));
    child->setAlignment(EGUIA_SCALE, EGUIA_SCALE, EGUIA_SCALE, EGUIA_SCALE);
    child->setRelativePosition(R(50, 25, 100, 50)); // a quarter to a half
    root->setRelativePosition(R(0, 0, 400, 40));
    EXPECT_EQ(child->getRelativePosition(), R(100, 10, 200, 20));
    root->setRelativePosition(R(0, 0, 100, 100));
    EXPECT_EQ(child->getRelativePosition(), R(25, 25, 50, 50));
    root->drop();
}

TEST(GuiElementPosition, SizeLimits)
{
    struct Case
    {
        R desired;
        core::dimension2d<s32> minSize, maxSize;
        R relative;
    };
    const Case cases[] = {
        // a 0 by 0 element gets the minimum size 1 by 1
        {R(5, 5, 5, 5), {1, 1}, {0, 0}, R(5, 5, 6, 6)},
        // inverted edges have a negative size, below the minimum: nothing to swap
        {R(50, 30, 40, 20), {1, 1}, {0, 0}, R(50, 30, 51, 31)},
        {R(0, 0, 300, 300), {1, 1}, {100, 50}, R(0, 0, 100, 50)},
        {R(0, 0, 5, 5), {20, 0}, {0, 0}, R(0, 0, 20, 5)}, // a minimum below 1 is raised to 1
    };
    for (const Case& c : cases) {
        IGUIElement* root = makeRoot(400, 400);
        IGUIElement* child = addElement("child", nullptr, root, R(0, 0, 10, 10));
        child->setMinSize(c.minSize);
        child->setMaxSize(c.maxSize);
        child->setRelativePosition(c.desired);
        EXPECT_EQ(child->getRelativePosition(), c.relative);
        root->drop();
    }
}

TEST(GuiElementClipping, AdoptionOffsetsAndClipsAgainstTheParentAndNoClipUsesTheRoot)
{
    IGUIElement* root = makeRoot(200, 200);
    IGUIElement* parent = addElement("parent", nullptr, root, R(10, 10, 110, 110));
    ClipElement* child = new (EMH_DEFAULT) ClipElement(parent, R(50, 50, 250, 250));
    child->drop();

    // Adoption alone moves into the parent and clips, without an update.
    EXPECT_EQ(child->getAbsolutePosition(), R(60, 60, 260, 260));
    EXPECT_EQ(child->getAbsoluteClippingRect(), R(60, 60, 110, 110));
    EXPECT_EQ(root->getElementFromPoint({150, 150}), root);

    child->setNotClipped(true);
    child->updateAbsolutePosition();
    EXPECT_EQ(child->getAbsoluteClippingRect(), R(60, 60, 200, 200));
    EXPECT_EQ(root->getElementFromPoint({150, 150}), child);

    child->setIgnoreAllClipping(true);
    child->updateAbsolutePosition();
    EXPECT_EQ(child->getAbsoluteClippingRect(), R(60, 60, 260, 260));
    EXPECT_EQ(root->getElementFromPoint({250, 250}), child);

    // A child wholly outside its parent collapses onto the parent's edge.
    IGUIElement* outside = addElement("outside", nullptr, parent, R(150, 150, 160, 160));
    outside->updateAbsolutePosition();
    EXPECT_EQ(outside->getAbsoluteClippingRect(), R(110, 110, 110, 110));
    root->drop();
}

TEST(GuiElementHitTest, BordersTopmostChildAndInvisibleSubtrees)
{
    IGUIElement* root = makeRoot(100, 100);
    IGUIElement* a = addElement("a", nullptr, root, R(10, 10, 50, 50));
    IGUIElement* b = addElement("b", nullptr, root, R(30, 30, 70, 70));
    IGUIElement* inner = addElement("inner", nullptr, a, R(0, 0, 5, 5));

    EXPECT_TRUE(a->isPointInside({50, 50}));
    EXPECT_TRUE(a->isPointInside({10, 10}));
    EXPECT_FALSE(a->isPointInside({51, 50}));

    EXPECT_EQ(root->getElementFromPoint({40, 40}), b);
    EXPECT_TRUE(root->bringToFront(a));
    EXPECT_EQ(root->getElementFromPoint({40, 40}), a);
    EXPECT_FALSE(root->bringToFront(inner));

    EXPECT_EQ(root->getElementFromPoint({12, 12}), inner);
    a->setVisible(false);
    EXPECT_EQ(root->getElementFromPoint({12, 12}), root);
    EXPECT_EQ(root->getElementFromPoint({40, 40}), b);
    EXPECT_EQ(root->getElementFromPoint({101, 5}), nullptr);
    root->setVisible(false);
    EXPECT_EQ(root->getElementFromPoint({60, 60}), nullptr);
    root->drop();
}

TEST(GuiElementTree, ReferencesFollowTheParent)
{
    IGUIElement* root = makeRoot(100, 100);
    IGUIElement* other = addElement("other", nullptr, root, R(0, 0, 10, 10));
    bool destroyed = false;
    RecordingElement* a = addElement("a", nullptr, root, R(0, 0, 10, 10));
    a->Destroyed = &destroyed;
    IGUIElement* b = addElement("b", nullptr, root, R(0, 0, 10, 10));

    // Re-adding a child keeps its one reference and moves it to the end.
    root->addChild(a);
    EXPECT_EQ(a->getReferenceCount(), 1);
    EXPECT_EQ(*root->getChildren().getLast(), a);

    // Moving to another parent: the old one lets go, the new one holds it.
    other->addChild(a);
    EXPECT_EQ(a->getParent(), other);
    EXPECT_EQ(a->getReferenceCount(), 1);
    EXPECT_EQ(root->getChildren().size(), 2u);

    root->removeChild(a); // not a child of root: nothing happens
    EXPECT_EQ(a->getParent(), other);
    root->addChild(nullptr);
    EXPECT_EQ(root->getChildren().size(), 2u);

    a->remove();
    EXPECT_TRUE(destroyed);

    bool grandchildGone = false;
    RecordingElement* grandchild = addElement("g", nullptr, b, R(0, 0, 1, 1));
    grandchild->Destroyed = &grandchildGone;
    root->drop();
    EXPECT_TRUE(grandchildGone);
}

TEST(GuiElementTree, IdSearchIsDepthFirstAndSkipsTheElementItself)
{
    IGUIElement* root = new (EMH_DEFAULT) RecordingElement("root", nullptr, nullptr, R(0, 0, 10, 10), nullptr, 2);
    IGUIElement* a = addElement("a", nullptr, root, R(0, 0, 1, 1), nullptr, 1);
    IGUIElement* deep = addElement("deep", nullptr, a, R(0, 0, 1, 1), nullptr, 2);
    IGUIElement* b = addElement("b", nullptr, root, R(0, 0, 1, 1), nullptr, 2);
    EXPECT_EQ(root->getElementFromId(2, true), deep);
    EXPECT_EQ(root->getElementFromId(2, false), b);
    EXPECT_EQ(root->getElementFromId(7, true), nullptr);
    EXPECT_EQ(deep->getElementFromId(2, true), nullptr);
    root->drop();
}

TEST(GuiElementTree, UnhandledEventsClimbToTheRoot)
{
    EventLog log;
    RecordingElement* root = new (EMH_DEFAULT) RecordingElement("root", nullptr, nullptr, R(0, 0, 10, 10), &log);
    IGUIElement* mid = addElement("mid", nullptr, root, R(0, 0, 5, 5), &log);
    RecordingElement* leaf = addElement("leaf", nullptr, mid, R(0, 0, 1, 1), &log);

    const SEvent e = mouse(EMIE_MOUSE_MOVED, 1, 1);
    EXPECT_FALSE(leaf->OnEvent(e));
    root->AbsorbInput = true;
    EXPECT_TRUE(leaf->OnEvent(e));
    ASSERT_EQ(log.size(), 6u);
    EXPECT_EQ(log[3].who, "leaf");
    EXPECT_EQ(log[4].who, "mid");
    EXPECT_EQ(log[5].who, "root");
    root->drop();
}

TEST(GuiElementTabs, AutomaticNumberingFollowsTheHighestOrderOfTheGroup)
{
    struct Case
    {
        std::vector<s32> orders;
        bool lastInvisible;
        s32 expected;
    };
    const Case cases[] = {
        {{1, 4, 2}, false, 5}, {{}, false, 1}, {{3, 7}, true, 8}, // invisible direct children take part
    };
    for (const Case& c : cases) {
        IGUIElement* root = makeRoot(100, 100);
        IGUIElement* group = addElement("group", nullptr, root, R(0, 0, 50, 50));
        group->setTabGroup(true);
        IGUIElement* last = nullptr;
        for (s32 order : c.orders) {
            last = addElement("stop", nullptr, group, R(0, 0, 1, 1));
            last->setTabStop(true);
            last->setTabOrder(order);
        }
        if (c.lastInvisible && last)
            last->setVisible(false);
        // Tab stops outside the group do not count.
        IGUIElement* outsider = addElement("outsider", nullptr, root, R(0, 0, 1, 1));
        outsider->setTabStop(true);
        outsider->setTabOrder(40);

        IGUIElement* e = addElement("new", nullptr, group, R(0, 0, 1, 1));
        e->setTabStop(true);
        e->setTabOrder(-1);
        EXPECT_EQ(e->getTabOrder(), c.expected);
        EXPECT_EQ(e->getTabGroup(), group);
        root->drop();
    }
}

TEST(GuiElementAttributes, RoundTripAndMissingNames)
{
    IGUIElement* root = makeRoot(200, 200);
    IGUIElement* a = addElement("a", nullptr, root, R(0, 0, 10, 10));
    a->setID(42);
    a->setText(L"Caption");
    a->setAlignment(EGUIA_LOWERRIGHT, EGUIA_SCALE, EGUIA_CENTER, EGUIA_UPPERLEFT);
    a->setRelativePosition(R(10, 20, 100, 120));
    a->setMinSize({5, 6});
    a->setMaxSize({150, 160});
    a->setNotClipped(true);
    a->setEnabled(false);
    a->setTabStop(true);
    a->setTabGroup(true);
    a->setTabOrder(3);

    io::CAttributes written;
    a->serializeAttributes(&written);
    const char* names[] = {
        "Id",         "Caption",  "Rect",        "MinSize", "MaxSize", "NoClip",  "IgnoreAllClipping", "LeftAlign",
        "RightAlign", "TopAlign", "BottomAlign", "Visible", "Enabled", "TabStop", "TabGroup",          "TabOrder"};
    ASSERT_EQ(written.getAttributeCount(), 16);
    for (s32 i = 0; i < 16; ++i)
        EXPECT_STREQ(written.getAttributeName(i), names[i]);
    EXPECT_STREQ(written.getAttributeAsEnumeration("RightAlign"), "scale");

    IGUIElement* b = addElement("b", nullptr, root, R(0, 0, 1, 1));
    b->deserializeAttributes(&written);
    io::CAttributes reread;
    b->serializeAttributes(&reread);
    for (s32 i = 0; i < 16; ++i)
        EXPECT_EQ(reread.getAttributeAsString(i), written.getAttributeAsString(i)) << names[i];
    EXPECT_EQ(b->getID(), 42);
    EXPECT_STREQ(b->getText(), L"Caption");
    EXPECT_EQ(b->getRelativePosition(), R(10, 20, 100, 120));
    EXPECT_FALSE(b->isEnabled());
    EXPECT_TRUE(b->isNotClipped());
    EXPECT_EQ(b->getTabOrder(), 3);

    // Missing names read as the set's defaults: hidden, 1 by 1, edges as upperLeft.
    io::CAttributes empty;
    b->deserializeAttributes(&empty);
    EXPECT_FALSE(b->isVisible());
    EXPECT_EQ(b->getID(), 0);
    EXPECT_STREQ(b->getText(), L"");
    EXPECT_EQ(b->getRelativePosition(), R(0, 0, 1, 1));
    root->setRelativePosition(R(0, 0, 300, 300));
    EXPECT_EQ(b->getRelativePosition(), R(0, 0, 1, 1));
    root->drop();
}

TEST(GuiElementBasics, TypeNamesAndNullTexts)
{
    IGUIElement button(EGUIET_BUTTON, nullptr, nullptr, 0, R());
    IGUIElement window(EGUIET_WINDOW, nullptr, nullptr, 0, R());
    IGUIElement plain(EGUIET_ELEMENT, nullptr, nullptr, 0, R());
    EXPECT_STREQ(button.getTypeName(), "button");
    EXPECT_STREQ(window.getTypeName(), "window");
    EXPECT_EQ(plain.getTypeName(), nullptr);

    plain.setText(L"x");
    plain.setText(nullptr);
    EXPECT_STREQ(plain.getText(), L"");
    plain.setToolTipText(L"tip");
    plain.setToolTipText(nullptr);
    EXPECT_TRUE(plain.getToolTipText().empty());
}
