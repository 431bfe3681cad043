// Taking an account file apart into tokens: the reader's rare steps, out of the common path.
#include "data/SCAN.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace scan {

KindKeywords::KindKeywords() {
    for (short id = KIND_CHECK; id <= KIND_CASH_PIGGYBANK; id++) {
        const char *keyword = FKindKeyword(id);
        size_t length = std::strlen(keyword);
        shortest_ = std::min(shortest_, length);
        longest_ = std::max(longest_, length);
        if (length < 8 || length > 24)
            continue; // found by FKindOfKeyword
        Words w = WordsOf(keyword, length);
        unsigned h = Hash(w, length);
        while (slots_[h].id != 0)
            h = (h + 1) % kSlots;
        slots_[h] = Slot{w, length, id};
    }
}

void Reader::Unusual(Token &t, const char *start, const char *stop, const char *limit,
                     bool pass_long) {
    size_t nul_at = static_cast<size_t>(stop - start);
    // A NUL ends the text only; the token goes on to the white space.
    while (stop < limit && *stop == '\0')
        stop = StopByte(stop + 1, limit);
    p_ = stop;
    size_t length = static_cast<size_t>(p_ - start);
    // Before white space the token is whole; at the end of what was read it is whole only
    // when the file ends there too.
    if (stop == limit && (limit < end_ ? !FIsWhiteSpace(*limit) : !eof_)) {
        // A token longer than anything that reads it: its start is kept, the rest passed by.
        std::memcpy(long_token_, start, length);
        start = long_token_;
        for (; pass_long;) {
            while (p_ < end_ && !FIsWhiteSpace(*p_))
                p_++;
            if (p_ < end_ || !Fill())
                break;
        }
    }
    if (nul_at < length)
        length = nul_at;
    t.start = start;
    t.length = length;
}

void Reader::Limit(off_t to) {
    if (at_ > to) {
        // What was read past it is dropped.
        end_ -= at_ - to;
        at_ = to;
    }
    to_ = to;
    if (at_ >= to_)
        eof_ = true;
}

bool Reader::Fill() {
    if (eof_)
        return false;
    size_t kept = static_cast<size_t>(end_ - p_);
    std::memmove(buffer_, p_, kept);
    p_ = buffer_;
    end_ = buffer_ + kept;
    size_t before = kept;
    while (!eof_ && static_cast<size_t>(end_ - buffer_) < capacity_) {
        size_t room = capacity_ - static_cast<size_t>(end_ - buffer_);
        if (to_ >= 0)
            room = std::min(room, static_cast<size_t>(to_ - at_));
        if (room == 0) {
            eof_ = true;
            break;
        }
        char *into = const_cast<char *>(end_);
        ssize_t n = positional_ ? pread(fd_, into, room, at_) : read(fd_, into, room);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error_ = errno;
            eof_ = true;
        } else if (n == 0) {
            eof_ = true;
        } else {
            end_ += n;
            at_ += n;
            if (static_cast<size_t>(end_ - buffer_) >= kLongToken)
                break;
        }
    }
    return static_cast<size_t>(end_ - buffer_) > before;
}

} // namespace scan
