#pragma once

#include <memory>
#include <string>
#include <string_view>

struct evp_md_ctx_st;

/// MD5, fed piece by piece. Any thread may have one.
class Md5 {
public:
    Md5();

    /// The 16 bytes of the digest.
    static std::string Of(std::string_view bytes);

    void Add(std::string_view bytes);
    std::string Finish();

private:
    std::unique_ptr<evp_md_ctx_st, void (*)(evp_md_ctx_st*)> context_;
};
