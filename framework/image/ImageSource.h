#pragma once

#include <QImage>

// What the image registry asks of an object it lists: a copy of its image,
// safe to take on any thread while the object lives.
class ImageSource
{
public:
    virtual QImage imageCopy() const = 0;

protected:
    ~ImageSource() = default;
};
