#pragma once
// Pointer handler interfaces. A component takes part in pointer dispatch by also deriving from
// one or more of these; the event system finds them with dynamic_cast, so nothing needs
// registering:
//
//   class ShapeTouchArea : public engine::Component, public engine::IPointerDownHandler,
//                          public engine::IPointerClickHandler { ... };
//
// A handler is only called while its component is active and enabled. See EventSystem.h for
// which node receives which event.
#include "engine/ui/PointerEventData.h"

namespace engine {

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& eventData) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& eventData) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& eventData) = 0;
};

class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(const PointerEventData& eventData) = 0;
};

}  // namespace engine
