#pragma once
// A picture box that shows an image given as the bytes of a JPEG or PNG file.
//
// Decoding a large picture takes long, so it is done off the window thread:
// a worker turns the bytes into a DecodedPicture (decoded and already fitted
// to the box) and only the showing is carried to the window thread.
#include <memory>

#include "ui/control_handle.h"

struct DecodedPictureData;

// A picture ready to be shown in one box; empty when the bytes were no
// picture this program decodes, or one past the size limit. Any thread may
// hold and copy it.
class DecodedPicture {
 public:
  DecodedPicture() = default;
  explicit DecodedPicture(std::shared_ptr<const DecodedPictureData> data) : data_(std::move(data)) {}

  bool IsEmpty() const;
  const std::shared_ptr<const DecodedPictureData>& data() const { return data_; }

 private:
  std::shared_ptr<const DecodedPictureData> data_;
};

class PictureControl : public ControlHandle {
 public:
  PictureControl() = default;
  PictureControl(const Window& window, std::string_view name) : ControlHandle(window, name) {}

  // Decodes on the calling thread and shows the result; bytes that are no
  // picture it can decode leave the box empty. Meant for workers: on the
  // window thread it decodes there.
  void ShowImage(const Bytes& bytes);
  // Shows a picture decoded for this box; an empty one clears the box.
  void ShowDecoded(const DecodedPicture& picture);
  void Clear();
  bool HasPicture() const;
};

// Decodes `bytes` (JPEG or PNG) on the calling thread and scales the picture
// down to fit `box`, keeping its proportions; only reading the box's size is
// carried to the window thread. Pictures over the size limit are refused
// before they are decoded.
DecodedPicture DecodePictureForBox(const Bytes& bytes, const PictureControl& box);
