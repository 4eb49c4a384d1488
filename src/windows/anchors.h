#pragma once
// Windows that grow. Every control is still placed at a fixed rectangle, the
// one it has at the window's default size; a control that is anchored also
// follows its parent's growth, the way WinForms anchors work:
//
//   Anchor(list, kStretch, kStretch);   // left, top, right and bottom: takes the room
//   Anchor(button, kStay, kMove);       // left and bottom: moves down with the bottom edge
//
// Whenever the parent is resized, each anchored control is placed at its
// default geometry plus the parent's growth beyond its default size, shared
// out to the control's edges as anchored. A control that is not anchored
// keeps its place and size (left and top). Parents nest: a window grows, its
// notebook is anchored to it and grows, the notebook's pages grow with it,
// a group on a page grows, and the list in the group grows.
#include <QSize>

class QWidget;

// How a control follows its parent's growth along one axis: the share of
// the growth by which its near edge (left or top) and its far edge (right or
// bottom) move, from 0 (stays) to 1 (goes with the parent's far side).
struct Follow {
  double nearEdge;
  double farEdge;
};
// Anchored to the near side only: keeps its place and size.
inline constexpr Follow kStay{0, 0};
// Anchored to the far side only: keeps its size, moves with the far side.
inline constexpr Follow kMove{1, 1};
// Anchored to both sides: takes all the growth.
inline constexpr Follow kStretch{0, 1};
// Part of the growth, for controls that share it so that none overlaps the
// next: a control whose edges follow `from` and `to` of the growth. Two
// lists side by side split it as Share(0, s) and Share(s, 1); a control
// between them moves with Share(s, s).
constexpr Follow Share(double from, double to) { return {from, to}; }
// The share of a growth that goes to a part `part` pixels long of a run
// `part + rest` long, so that parts grow in proportion to their default size.
constexpr double ShareOf(int part, int rest) { return static_cast<double>(part) / (part + rest); }

// Takes the control's present geometry as its default and from now on places
// it, whenever its parent is resized, by the parent's growth as `horizontal`
// and `vertical` say. Returns the control.
void AnchorWidget(QWidget* control, Follow horizontal, Follow vertical);
template <class W>
W* Anchor(W* control, Follow horizontal, Follow vertical) {
  AnchorWidget(control, horizontal, vertical);
  return control;
}

// Makes a top-level window resizable (and maximizable): `defaultSize` becomes
// its size and its minimum size, and it has no maximum size. Its controls
// grow as they are anchored.
void MakeGrowable(QWidget* window, const QSize& defaultSize);

// How far `widget` has grown beyond its default size, never less than
// nothing: a growable window, an anchored control, or a page of an anchored
// notebook (a page grows as its notebook does). Anything else never grows.
QSize GrowthOf(const QWidget* widget);
