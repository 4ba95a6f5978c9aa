#pragma once

#include "runtime/ui/rect_transform.h"

/// Conversions between the world, the screen and the UI. The world is seen by the main camera and the UI by
/// "CanvasMain/UICamera"; each throws when its camera is missing.
class PositionConvert {
public:
    static runtime::Vector2 WorldPointToScreenPoint(runtime::Vector3 worldPoint);
    static runtime::Vector3 ScreenPointToWorldPoint(runtime::Vector2 screenPoint, float planeZ);
    static runtime::Vector2 UIPointToScreenPoint(runtime::Vector3 worldPoint);
    /// These two give zero for a point that misses the rectangle's plane.
    static runtime::Vector3 ScreenPointToUIPoint(runtime::RectTransform& rt, runtime::Vector2 screenPoint);
    static runtime::Vector2 ScreenPointToUILocalPoint(runtime::RectTransform& parentRT, runtime::Vector2 screenPoint);
};

/// These throw an error that names what is missing.
runtime::Camera& MainCamera();
runtime::Camera& CameraAt(const char* path);
