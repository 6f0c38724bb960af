/*
 * Checks the hierarchy, scale, position and rectangle helpers on small object trees. The hierarchy
 * test moves children out to the grandparent and back, so its steps build on each other and their
 * order matters. The rectangle test compares world corners before and after a change, which shows
 * that a new pivot or a copied layout leaves the visible placement alone whatever the stored
 * numbers become.
 */
#include <gtest/gtest.h>
#include <stdexcept>

#include "Corvane/Modules/Extensions/TransformExtensions.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITypes.h"

using Corvane::TransformExtensions;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

namespace {

struct TransformExtensionsTest : ::testing::Test {
    void SetUp() override {
        engine::RegisterRenderTypes();
        engine::RegisterUITypes();
    }
    engine::World world;
    // The cast is unchecked, so it is valid just for objects made with CreateWith<RectTransform>;
    // a plain Create gives an ordinary transform.
    static RectTransform* RT(GameObject* go) { return static_cast<RectTransform*>(go->transform()); }
};

// Compares x and y within a thousandth and leaves z out. The checks are non-fatal, so one failing
// corner does not hide the others.
void ExpectCornersEqual(const std::array<Vector3, 4>& a, const std::array<Vector3, 4>& b) {
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(a[static_cast<std::size_t>(i)].x, b[static_cast<std::size_t>(i)].x, 1e-3f) << "corner " << i;
        EXPECT_NEAR(a[static_cast<std::size_t>(i)].y, b[static_cast<std::size_t>(i)].y, 1e-3f) << "corner " << i;
    }
}

}  // namespace

TEST_F(TransformExtensionsTest, PathsLayersAndChildren) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B", a->transform());
    GameObject* c = GameObject::Create("C", b->transform());
    EXPECT_EQ(TransformExtensions::GetPath(b->transform()), "/A/B");
    EXPECT_EQ(TransformExtensions::GetPath(a->transform()), "/A");

    // The layer is read from the grandchild C, which shows that the call goes down the whole tree
    // and not just one level.
    TransformExtensions::SetLayer(a->transform(), 5);
    EXPECT_EQ(c->layer(), 5);

    GameObject* d = GameObject::Create("D", a->transform());
    b->transform()->SetPosition(Vector3(1, 2, 3));
    GameObject* root = GameObject::Create("Root");
    a->transform()->SetParent(root->transform());
    // The children go to A's own parent, Root. C stays under B, so two are returned, in their
    // former order B, D.
    auto children = TransformExtensions::DeparentChildren(a->transform());
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[0], b->transform());
    EXPECT_EQ(children[1], d->transform());
    EXPECT_EQ(a->transform()->childCount(), 0);
    // Moved last first, so they follow A in reverse.
    ASSERT_EQ(root->transform()->childCount(), 3);
    EXPECT_EQ(root->transform()->GetChild(1), d->transform());
    EXPECT_EQ(root->transform()->GetChild(2), b->transform());
    EXPECT_EQ(b->transform()->position(), Vector3(1, 2, 3));

    // The list is in the original order, so B is the first child again.
    TransformExtensions::Reparent(a->transform(), children);
    EXPECT_EQ(a->transform()->GetChild(0), b->transform());
    EXPECT_EQ(b->transform()->position(), Vector3(1, 2, 3));

    TransformExtensions::ClearChildren(a->transform(), true);
    // Checked without running a frame, so the children must be detached by the time the call
    // returns.
    EXPECT_EQ(a->transform()->childCount(), 0);
}

TEST_F(TransformExtensionsTest, GlobalScaleAndPerAxisSetters) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetLocalScale(Vector3(2, 4, 0));
    GameObject* child = GameObject::Create("Child", parent->transform());
    // The local scale is the wanted scale divided by the parent's: 1 / 2 = 0.5 and 2 / 4 = 0.5.
    // The parent's z is 0, where a division has no result, so the wanted 3 is stored as it is.
    TransformExtensions::SetGlobalScale(child->transform(), Vector3(1, 2, 3));
    EXPECT_EQ(child->transform()->localScale(), Vector3(0.5f, 0.5f, 3.0f));  // z: parents at 0 keep the value
    EXPECT_NEAR(child->transform()->lossyScale().y, 2.0f, 1e-5f);

    TransformExtensions::SetScaleY(child->transform(), 7);
    EXPECT_EQ(child->transform()->localScale(), Vector3(0.5f, 7.0f, 3.0f));

    // Back to unit scale, so the parent's offset of 10 is all that separates local from world x:
    // local 1 is world 11, and world 1 is local 1 - 10 = -9.
    parent->transform()->SetLocalScale(Vector3::one);
    parent->transform()->SetPosition(Vector3(10, 0, 0));
    TransformExtensions::SetPositionX(child->transform(), 1, engine::Space::Self);
    EXPECT_EQ(child->transform()->position().x, 11.0f);
    TransformExtensions::SetPositionX(child->transform(), 1, engine::Space::World);
    EXPECT_EQ(child->transform()->localPosition().x, -9.0f);
    try {
        // A value outside the two spaces used above has to raise an error. A try block is used so
        // that the message can be checked too; FAIL returns from the test, so the handler does not
        // swallow it.
        TransformExtensions::SetPositionZ(child->transform(), 1, static_cast<engine::Space>(7));
        FAIL() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("space"), std::string::npos);
    }
}

TEST_F(TransformExtensionsTest, RectEdgesPivotAndCopyKeepThePlacement) {
    GameObject* canvas = GameObject::CreateWith<RectTransform>("Canvas");
    RT(canvas)->SetSizeDelta(Vector2(400, 300));
    GameObject* panel = GameObject::CreateWith<RectTransform>("Panel", canvas->transform());
    RectTransform* rt = RT(panel);
    rt->SetSizeDelta(Vector2(100, 50));
    rt->SetAnchoredPosition(Vector2(30, 20));
    // The uneven scale matters: a pivot correction worked out from the size alone would be off by
    // a factor of 2 in x. Going from a centred pivot to the left edge, for example, needs a shift
    // of 0.5 * 100 * 2 = 100, not 50.
    rt->SetLocalScale(Vector3(2, 1, 1));

    const auto before = rt->GetWorldCorners();
    // The same rectangle is returned, so calls can be chained.
    EXPECT_EQ(TransformExtensions::SetPivot(rt, Vector2(0, 1)), rt);
    EXPECT_EQ(rt->pivot(), Vector2(0, 1));
    ExpectCornersEqual(rt->GetWorldCorners(), before);

    GameObject* copy = GameObject::CreateWith<RectTransform>("Copy", canvas->transform());
    // World corners depend on scale, so the copy is given the panel's scale before the two are
    // compared.
    RT(copy)->SetLocalScale(Vector3(2, 1, 1));
    TransformExtensions::CopyFrom(RT(copy), rt);
    ExpectCornersEqual(RT(copy)->GetWorldCorners(), before);

    GameObject* stretched = GameObject::CreateWith<RectTransform>("Stretched", canvas->transform());
    RectTransform* s = RT(stretched);
    s->SetAnchors(Vector2(0, 0), Vector2(1, 1));
    // With the anchors on the canvas corners, a zero size delta makes the rectangle fill the
    // canvas, so the margins below start from zero.
    s->SetSizeDelta(Vector2::zero);
    TransformExtensions::SetLeft(s, 10);
    TransformExtensions::SetBottom(s, 20);
    TransformExtensions::SetRight(s, 30);
    TransformExtensions::SetTop(s, 40);
    EXPECT_EQ(s->offsetMin(), Vector2(10, 20));
    // Right and top margins are stored negated, because the offset runs from the upper anchor and
    // inward is negative. The size left is 400 - 10 - 30 = 360 by 300 - 20 - 40 = 240.
    EXPECT_EQ(s->offsetMax(), Vector2(-30, -40));
    EXPECT_NEAR(s->rect().width, 360.0f, 1e-4f);
    EXPECT_NEAR(s->rect().height, 240.0f, 1e-4f);
}
