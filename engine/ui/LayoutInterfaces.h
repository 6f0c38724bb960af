#pragma once
// What the layout system asks of components (implemented alongside Component, found with
// GetComponents<...> on an object):
//
// - ILayoutElement: the sizes an element wants. The calculate calls come first, children before
//   parents, horizontal before vertical; then the sizes are read. -1 means "no opinion".
// - ILayoutController: sets the sizes of children (ILayoutGroup) or of its own rect
//   (ILayoutSelfController), parents before children, horizontal before vertical.
// - ILayoutIgnorer: an element that asks its parent's group to leave it alone.
namespace engine {

class ILayoutElement {
public:
    virtual void CalculateLayoutInputHorizontal() = 0;
    virtual void CalculateLayoutInputVertical() = 0;
    virtual float minWidth() const = 0;
    virtual float preferredWidth() const = 0;
    virtual float flexibleWidth() const = 0;
    virtual float minHeight() const = 0;
    virtual float preferredHeight() const = 0;
    virtual float flexibleHeight() const = 0;
    virtual int layoutPriority() const = 0;

protected:
    ~ILayoutElement() = default;
};

class ILayoutController {
public:
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;

protected:
    ~ILayoutController() = default;
};

class ILayoutGroup : public ILayoutController {
protected:
    ~ILayoutGroup() = default;
};

class ILayoutSelfController : public ILayoutController {
protected:
    ~ILayoutSelfController() = default;
};

class ILayoutIgnorer {
public:
    virtual bool ignoreLayout() const = 0;

protected:
    ~ILayoutIgnorer() = default;
};

}  // namespace engine
