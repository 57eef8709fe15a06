#pragma once

namespace tn::test {

// Tests run as root, which reads a file whatever its mode. While this lives the calling thread
// lacks the two capabilities that let it, so a file of mode 000 really cannot be read, as for
// any other user.
class WithoutReadOverride
{
public:
    WithoutReadOverride();
    ~WithoutReadOverride();
    WithoutReadOverride(const WithoutReadOverride&) = delete;
    WithoutReadOverride& operator=(const WithoutReadOverride&) = delete;

private:
    struct Saved
    {
        unsigned effective;
        unsigned permitted;
        unsigned inheritable;
    };
    Saved m_saved[2] {};
    bool m_active = false;
};

} // namespace tn::test
