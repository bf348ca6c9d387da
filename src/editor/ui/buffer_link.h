// SPDX-License-Identifier: GPL-3.0-or-later
// How the session table hands the current segment over to the segment buffer when the
// marked record changes: the old one is stored first, then the new one loaded.
#pragma once

namespace lumetra {

class BufferLink {
public:
    virtual ~BufferLink() = default;
    // Stores the buffer back into record `record`.
    virtual void saveBuffer(int record) = 0;
    // Loads record `record` into the buffer; an out-of-range number is corrected in place
    // and the table marks the corrected one.
    virtual void populateBuffer(int& record) = 0;
};

}  // namespace lumetra
