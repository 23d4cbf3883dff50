// The vector powers compute exp(w), w = x ln 10 or c ln y, with w carried as
// a sum of two doubles to about 2^-64 relative, and round the result once: they
// lie within 0.51 units in the last place (ulp) of the exact value, as the C
// library's pow does, so the two differ by at most one ulp and mostly not at
// all. Arguments outside |w| <= 64 (and values that are no numbers) are handed
// to std::pow itself.
//
// The vector pieces shared by the fast paths (functions for AVX2 and FMA only).
#pragma once

#include <immintrin.h>

#include <cmath>
#include <cstdint>

// Compiles a function for AVX2 and FMA whatever the rest of the build targets. Such code must run
// only on a processor with both, so the callers in exact_pow.cpp enter it only after fast_paths()
// returns true.
#define CALDON_FAST __attribute__((target("avx2,fma")))
// The helpers below are forced inline into CALDON_FAST callers, which share their target, so no
// call crosses into code built without AVX2. Being static, each file that includes this header
// gets its own copy.
#define CALDON_FAST_INLINE __attribute__((target("avx2,fma"), always_inline)) static inline

namespace caldon::engine::avx2 {

// Values rounded to double in two parts (hi + lo), from 300-bit arithmetic.
inline constexpr double kLn2Over64Hi = 0x1.62e42fefa0000p-7; // 36 significant bits
// The part of ln2/64 that kLn2Over64Hi leaves out, so that k x (Hi + Lo) gives k ln2/64 to far
// below a double's precision.
inline constexpr double kLn2Over64Lo = 0x1.cf79abc9e3b3ap-46;
// A single double that only chooses k in exp_dd. Its rounding can at most move k by one near a
// half-way point, which leaves r slightly beyond ln2/128; rh and rl are formed from whichever k is
// chosen.
inline constexpr double k64OverLn2 = 0x1.71547652b82fep+6;
// With 42 significant bits, m x kLn2Hi in log_dd is exact for every exponent m of a normal double,
// since m needs at most 11 bits.
inline constexpr double kLn2Hi = 0x1.62e42fefa3800p-1; // 42 significant bits
inline constexpr double kLn2Lo = 0x1.ef35793c76730p-45;
// ln 10 split as Hi + Lo. The pow10 code multiplies x by both and keeps the rounding error of the
// Hi product, giving x ln 10 to about twice double precision.
inline constexpr double kLn10Hi = 0x1.26bb1bbb55516p+1;
inline constexpr double kLn10Lo = -0x1.f48ad494ea3e9p-53;
// 2^(j/64), j = 0 to 63, as a sum of two doubles.
alignas(16) inline constexpr double kExp2[64][2] = {
    {0x1.0000000000000p+0, 0x0.0p+0},
    {0x1.02c9a3e778061p+0, -0x1.19083535b085dp-56},
    {0x1.059b0d3158574p+0, 0x1.d73e2a475b465p-55},
    {0x1.0874518759bc8p+0, 0x1.186be4bb284ffp-57},
    {0x1.0b5586cf9890fp+0, 0x1.8a62e4adc610bp-54},
    {0x1.0e3ec32d3d1a2p+0, 0x1.03a1727c57b53p-59},
    {0x1.11301d0125b51p+0, -0x1.6c51039449b3ap-54},
    {0x1.1429aaea92de0p+0, -0x1.32fbf9af1369ep-54},
    {0x1.172b83c7d517bp+0, -0x1.19041b9d78a76p-55},
    {0x1.1a35beb6fcb75p+0, 0x1.e5b4c7b4968e4p-55},
    {0x1.1d4873168b9aap+0, 0x1.e016e00a2643cp-54},
    {0x1.2063b88628cd6p+0, 0x1.dc775814a8495p-55},
    {0x1.2387a6e756238p+0, 0x1.9b07eb6c70573p-54},
    {0x1.26b4565e27cddp+0, 0x1.2bd339940e9d9p-55},
    {0x1.29e9df51fdee1p+0, 0x1.612e8afad1255p-55},
    {0x1.2d285a6e4030bp+0, 0x1.0024754db41d5p-54},
    {0x1.306fe0a31b715p+0, 0x1.6f46ad23182e4p-55},
    {0x1.33c08b26416ffp+0, 0x1.32721843659a6p-54},
    {0x1.371a7373aa9cbp+0, -0x1.63aeabf42eae2p-54},
    {0x1.3a7db34e59ff7p+0, -0x1.5e436d661f5e3p-56},
    {0x1.3dea64c123422p+0, 0x1.ada0911f09ebcp-55},
    {0x1.4160a21f72e2ap+0, -0x1.ef3691c309278p-58},
    {0x1.44e086061892dp+0, 0x1.89b7a04ef80d0p-59},
    {0x1.486a2b5c13cd0p+0, 0x1.3c1a3b69062f0p-56},
    {0x1.4bfdad5362a27p+0, 0x1.d4397afec42e2p-56},
    {0x1.4f9b2769d2ca7p+0, -0x1.4b309d25957e3p-54},
    {0x1.5342b569d4f82p+0, -0x1.07abe1db13cadp-55},
    {0x1.56f4736b527dap+0, 0x1.9bb2c011d93adp-54},
    {0x1.5ab07dd485429p+0, 0x1.6324c054647adp-54},
    {0x1.5e76f15ad2148p+0, 0x1.ba6f93080e65ep-54},
    {0x1.6247eb03a5585p+0, -0x1.383c17e40b497p-54},
    {0x1.6623882552225p+0, -0x1.bb60987591c34p-54},
    {0x1.6a09e667f3bcdp+0, -0x1.bdd3413b26456p-54},
    {0x1.6dfb23c651a2fp+0, -0x1.bbe3a683c88abp-57},
    {0x1.71f75e8ec5f74p+0, -0x1.16e4786887a99p-55},
    {0x1.75feb564267c9p+0, -0x1.0245957316dd3p-54},
    {0x1.7a11473eb0187p+0, -0x1.41577ee04992fp-55},
    {0x1.7e2f336cf4e62p+0, 0x1.05d02ba15797ep-56},
    {0x1.82589994cce13p+0, -0x1.d4c1dd41532d8p-54},
    {0x1.868d99b4492edp+0, -0x1.fc6f89bd4f6bap-54},
    {0x1.8ace5422aa0dbp+0, 0x1.6e9f156864b27p-54},
    {0x1.8f1ae99157736p+0, 0x1.5cc13a2e3976cp-55},
    {0x1.93737b0cdc5e5p+0, -0x1.75fc781b57ebcp-57},
    {0x1.97d829fde4e50p+0, -0x1.d185b7c1b85d1p-54},
    {0x1.9c49182a3f090p+0, 0x1.c7c46b071f2bep-56},
    {0x1.a0c667b5de565p+0, -0x1.359495d1cd533p-54},
    {0x1.a5503b23e255dp+0, -0x1.d2f6edb8d41e1p-54},
    {0x1.a9e6b5579fdbfp+0, 0x1.0fac90ef7fd31p-54},
    {0x1.ae89f995ad3adp+0, 0x1.7a1cd345dcc81p-54},
    {0x1.b33a2b84f15fbp+0, -0x1.2805e3084d708p-57},
    {0x1.b7f76f2fb5e47p+0, -0x1.5584f7e54ac3bp-56},
    {0x1.bcc1e904bc1d2p+0, 0x1.23dd07a2d9e84p-55},
    {0x1.c199bdd85529cp+0, 0x1.11065895048ddp-55},
    {0x1.c67f12e57d14bp+0, 0x1.2884dff483cadp-54},
    {0x1.cb720dcef9069p+0, 0x1.503cbd1e949dbp-56},
    {0x1.d072d4a07897cp+0, -0x1.cbc3743797a9cp-54},
    {0x1.d5818dcfba487p+0, 0x1.2ed02d75b3707p-55},
    {0x1.da9e603db3285p+0, 0x1.c2300696db532p-54},
    {0x1.dfc97337b9b5fp+0, -0x1.1a5cd4f184b5cp-54},
    {0x1.e502ee78b3ff6p+0, 0x1.39e8980a9cc8fp-55},
    {0x1.ea4afa2a490dap+0, -0x1.e9c23179c2893p-54},
    {0x1.efa1bee615a27p+0, 0x1.dc7f486a4b6b0p-54},
    {0x1.f50765b6e4540p+0, 0x1.9d3e12dd8a18bp-54},
    {0x1.fa7c1819e90d8p+0, 0x1.74853f3a5931ep-55},
};
// Centres c = 1 + (j + 0.5) / 128 of the mantissa intervals, j = 0 to 127:
// 1 / c and ln c, each as a sum of two doubles.
alignas(32) inline constexpr double kLogC[128][4] = {
    {0x1.fe01fe01fe020p-1, -0x1.fe01fe01fe020p-57, 0x1.ff00aa2b10bc0p-9, 0x1.2821ad5a6d353p-63},
    {0x1.fa11caa01fa12p-1, -0x1.aaff02f71aaffp-56, 0x1.7dc475f810a77p-7, -0x1.16d7687d3df21p-62},
    {0x1.f6310aca0dbb5p-1, 0x1.d2e19807d8c43p-55, 0x1.3cea44346a575p-6, -0x1.0cb5a902b3a1cp-62},
    {0x1.f25f644230ab5p-1, 0x1.94ed8175c78b3p-58, 0x1.b9fc027af9198p-6, -0x1.0ae69229dc868p-64},
    {0x1.ee9c7f8458e02p-1, -0x1.163807ba71fe1p-57, 0x1.1b0d98923d980p-5, -0x1.e9ae889bac481p-60},
    {0x1.eae807aba01ebp-1, -0x1.7f8545fe15180p-57, 0x1.58a5bafc8e4d5p-5, -0x1.ce55c2b4e2b72p-59},
    {0x1.e741aa59750e4p-1, 0x1.9b1f67bb7ac41p-55, 0x1.95c830ec8e3ebp-5, 0x1.f5a0e80520bf2p-59},
    {0x1.e3a9179dc1a73p-1, 0x1.fa5504b926bb1p-56, 0x1.d276b8adb0b52p-5, 0x1.1e3c53257fd47p-61},
    {0x1.e01e01e01e01ep-1, 0x1.e01e01e01e01ep-61, 0x1.075983598e471p-4, 0x1.80da5333c45b8p-59},
    {0x1.dca01dca01dcap-1, 0x1.dca01dca01dcap-61, 0x1.253f62f0a1417p-4, -0x1.c125963fc4cfdp-62},
    {0x1.d92f2231e7f8ap-1, -0x1.2f2231e7f89b4p-55, 0x1.42edcbea646f0p-4, 0x1.ddd4f935996c9p-59},
    {0x1.d5cac807572b2p-1, 0x1.d5cac807572b2p-61, 0x1.60658a93750c4p-4, -0x1.388458ec21b6ap-58},
    {0x1.d272ca3fc5b1ap-1, 0x1.ae01d272ca3fcp-55, 0x1.7da766d7b12cdp-4, -0x1.eeedfcdd94131p-58},
    {0x1.cf26e5c44bfc6p-1, 0x1.b2347768073cap-57, 0x1.9ab42462033adp-4, -0x1.2099e1c184e8ep-59},
    {0x1.cbe6d9601cbe7p-1, -0x1.34ff1a0c934ffp-56, 0x1.b78c82bb0eda1p-4, 0x1.0878cf0327e21p-61},
    {0x1.c8b265afb8a42p-1, 0x1.c8b265afb8a42p-61, 0x1.d4313d66cb35dp-4, 0x1.790dd951d90fap-58},
    {0x1.c5894d10d4986p-1, -0x1.f00e2c4a6886ap-56, 0x1.f0a30c01162a6p-4, 0x1.85f325c5bbacdp-58},
    {0x1.c26b5392ea01cp-1, 0x1.35a9c97500e13p-56, 0x1.0671512ca596ep-3, 0x1.50c647eb86499p-58},
    {0x1.bf583ee868d8bp-1, -0x1.41876d370b5bcp-57, 0x1.14785846742acp-3, 0x1.a28813e3a7f07p-57},
    {0x1.bc4fd65883e7bp-1, 0x1.d1239464aa169p-56, 0x1.2266f190a5acbp-3, 0x1.f547bf1809e88p-57},
    {0x1.b951e2b18ff23p-1, 0x1.5c3a9ce01b952p-55, 0x1.303d718e47fd3p-3, -0x1.6b9c7d96091fap-63},
    {0x1.b65e2e3beee05p-1, 0x1.18d4559e6507bp-56, 0x1.3dfc2b0ecc62ap-3, -0x1.ab3a8e7d81017p-58},
    {0x1.b37484ad806cep-1, -0x1.6f6a4ff2645bep-56, 0x1.4ba36f39a55e5p-3, 0x1.68981bcc36756p-57},
    {0x1.b094b31d922a4p-1, -0x1.7a821cb9dfe4fp-57, 0x1.59338d9982086p-3, -0x1.65d22aa8ad7cfp-58},
    {0x1.adbe87f94905ep-1, 0x1.adbe87f94905ep-61, 0x1.66acd4272ad51p-3, -0x1.0900e4e1ea8b2p-58},
    {0x1.aaf1d2f87ebfdp-1, -0x1.578e97c3f5fe5p-55, 0x1.740f8f54037a5p-3, -0x1.b264062a84cdbp-58},
    {0x1.a82e65130e159p-1, -0x1.6937821239fe5p-55, 0x1.815c0a14357ebp-3, -0x1.4be48073a0564p-58},
    {0x1.a574107688a4ap-1, 0x1.566e4d604f05cp-57, 0x1.8e928de886d41p-3, -0x1.569d851a56770p-57},
    {0x1.a2c2a87c51ca0p-1, 0x1.3a11fe5d3d578p-55, 0x1.9bb362e7dfb83p-3, 0x1.575e31f003e0cp-57},
    {0x1.a01a01a01a01ap-1, 0x1.a01a01a01a01ap-61, 0x1.a8becfc882f19p-3, -0x1.e8c37918c39ebp-58},
    {0x1.9d79f176b682dp-1, 0x1.cab347dfb2792p-56, 0x1.b5b519e8fb5a4p-3, 0x1.ba27fdc19e1a0p-57},
    {0x1.9ae24ea5510dap-1, 0x1.20e71f4c3cfd9p-55, 0x1.c2968558c18c1p-3, -0x1.73dee38a3fb6bp-57},
    {0x1.9852f0d8ec0ffp-1, 0x1.9eb43c9c4fc03p-56, 0x1.cf6354e09c5dcp-3, 0x1.239a07d55b695p-57},
    {0x1.95cbb0be377aep-1, -0x1.b57f9a8d13d07p-55, 0x1.dc1bca0abec7dp-3, 0x1.834c51998b6fcp-57},
    {0x1.934c67f9b2ce6p-1, 0x1.934c67f9b2ce6p-61, 0x1.e8c0252aa5a60p-3, -0x1.6e03a39bfc89bp-59},
    {0x1.90d4f120190d5p-1, -0x1.dbfcde561dbfdp-58, 0x1.f550a564b7b37p-3, 0x1.c5f6dfd018c37p-61},
    {0x1.8e6527af1373fp-1, 0x1.c031cca4f5e27p-59, 0x1.00e6c45ad501dp-2, -0x1.cb9568ff6feadp-57},
    {0x1.8bfce8062ff3ap-1, 0x1.8bfce8062ff3ap-61, 0x1.071b85fcd590dp-2, 0x1.d1707f97bde80p-58},
    {0x1.899c0f601899cp-1, 0x1.ec0313381ec03p-58, 0x1.0d46b579ab74bp-2, 0x1.03ec81c3cbd92p-57},
    {0x1.87427bcc092b9p-1, -0x1.1937c8faa6975p-57, 0x1.136870293a8b0p-2, 0x1.7b66298edd24ap-56},
    {0x1.84f00c2780614p-1, -0x1.fe7b0ff3d87fap-56, 0x1.1980d2dd4236fp-2, 0x1.9d3d1b0e4d147p-56},
    {0x1.82a4a0182a4a0p-1, 0x1.82a4a0182a4a0p-57, 0x1.1f8ff9e48a2f3p-2, -0x1.c9fdf9a0c4b07p-56},
    {0x1.8060180601806p-1, 0x1.8060180601806p-61, 0x1.2596010df763ap-2, -0x1.0f76c57075e9ep-58},
    {0x1.7e225515a4f1dp-1, 0x1.b9d7b26106b7ap-57, 0x1.2b9303ab89d25p-2, -0x1.896b5fd852ad4p-56},
    {0x1.7beb3922e017cp-1, -0x1.4c6dd1fe8414cp-57, 0x1.31871c9544185p-2, -0x1.51acc4c09b379p-60},
    {0x1.79baa6bb6398bp-1, 0x1.bd9a30b10f7e2p-55, 0x1.3772662bfd85bp-2, -0x1.b5629d8117de7p-59},
    {0x1.77908119ac60dp-1, 0x1.a0a44f387b3b7p-56, 0x1.3d54fa5c1f710p-2, -0x1.e3265c6a1c98dp-56},
    {0x1.756cac201756dp-1, -0x1.4f7fa2a4d4f80p-55, 0x1.432ef2a04e814p-2, -0x1.29931715ac903p-56},
    {0x1.734f0c541fe8dp-1, -0x1.3c31507fa32c4p-55, 0x1.49006804009d1p-2, -0x1.9ffc341f177dcp-57},
    {0x1.713786d9c7c09p-1, -0x1.62cb5b9545f30p-55, 0x1.4ec973260026ap-2, -0x1.42a87d977dc5ep-56},
    {0x1.6f26016f26017p-1, -0x1.b3fd21b3fd21bp-58, 0x1.548a2c3add263p-2, -0x1.819cf7e308ddbp-57},
    {0x1.6d1a62681c861p-1, -0x1.3f77161b18f55p-59, 0x1.5a42ab0f4cfe2p-2, -0x1.8ebcb7dee9a3dp-56},
    {0x1.6b1490aa31a3dp-1, -0x1.c5d9b4d4be0ccp-60, 0x1.5ff3070a793d4p-2, -0x1.bc60efafc6f6ep-57},
    {0x1.691473a88d0c0p-1, -0x1.691473a88d0c0p-56, 0x1.659b57303e1f3p-2, -0x1.f893d41c411f1p-56},
    {0x1.6719f3601671ap-1, -0x1.93fd31cc193fdp-58, 0x1.6b3bb2235943ep-2, -0x1.da856ccd987b3p-56},
    {0x1.6524f853b4aa3p-1, 0x1.cf2bf20c8e4ccp-56, 0x1.70d42e2789236p-2, -0x1.52cc811d78d59p-57},
    {0x1.63356b88ac0dep-1, 0x1.63356b88ac0dep-61, 0x1.7664e1239dbcfp-2, -0x1.f6d5d64f5daf8p-57},
    {0x1.614b36831ae94p-1, -0x1.5640dccf0211fp-55, 0x1.7bede0a37afc0p-2, -0x1.8783cb9801a5cp-56},
    {0x1.5f66434292dfcp-1, -0x1.e32c9c7b89f3ap-57, 0x1.816f41da0d496p-2, -0x1.2923ca04b701cp-56},
    {0x1.5d867c3ece2a5p-1, 0x1.a485cd7b900afp-56, 0x1.86e919a330ba0p-2, 0x1.3f9b16feb7dd8p-59},
    {0x1.5babcc647fa91p-1, 0x1.4339b8056eaf3p-55, 0x1.8c5b7c858b48bp-2, -0x1.e0ab4fdfa0595p-56},
    {0x1.59d61f123ccaap-1, 0x1.bb1a57cf5de3ap-56, 0x1.91c67eb45a83ep-2, -0x1.e0e0ae234ae11p-56},
    {0x1.5805601580560p-1, 0x1.5805601580560p-57, 0x1.972a341135158p-2, 0x1.a5c09d24b70d9p-56},
    {0x1.56397ba7c52e2p-1, -0x1.40d5e3ed48db4p-57, 0x1.9c86b02dc0863p-2, -0x1.917eeb69dd421p-56},
    {0x1.54725e6bb82fep-1, 0x1.54725e6bb82fep-61, 0x1.a1dc064d5b995p-2, 0x1.90128698ba0b8p-56},
    {0x1.52aff56a8054bp-1, -0x1.00a957fab5403p-55, 0x1.a72a4966bd9eap-2, 0x1.6a76b1a7d87c3p-58},
    {0x1.50f22e111c4c5p-1, 0x1.b79bf81a52ebap-55, 0x1.ac718c258b0e4p-2, 0x1.8163d6f46f714p-59},
    {0x1.4f38f62dd4c9bp-1, -0x1.eefa1b7fac31cp-55, 0x1.b1b1e0ebdfc5bp-2, 0x1.a4479608a2c55p-56},
    {0x1.4d843bedc2c4cp-1, -0x1.c029b0877db86p-55, 0x1.b6eb59d3cf35ep-2, -0x1.8adbccd326a3cp-56},
    {0x1.4bd3edda68fe1p-1, -0x1.bde4c79d7d156p-57, 0x1.bc1e08b0dad0ap-2, 0x1.09e8707055996p-56},
    {0x1.4a27fad76014ap-1, 0x1.3fd6bb00a5140p-56, 0x1.c149ff115f027p-2, -0x1.4cbcb90c06305p-56},
    {0x1.4880522014880p-1, 0x1.4880522014880p-55, 0x1.c66f4e3ff6ff8p-2, -0x1.82947258b688bp-58},
    {0x1.46dce34596066p-1, 0x1.28382df70ff5dp-56, 0x1.cb8e0744d7acap-2, -0x1.48879a214a2afp-61},
    {0x1.453d9e2c776cap-1, 0x1.453d9e2c776cap-61, 0x1.d0a63ae721e64p-2, 0x1.2acce112c40f2p-57},
    {0x1.43a2730abee4dp-1, 0x1.db5698f7c8601p-57, 0x1.d5b7f9ae2c684p-2, -0x1.a7be7f84ac06ap-57},
    {0x1.420b5265e5951p-1, 0x1.1ed21562c078cp-56, 0x1.dac353e2c5954p-2, 0x1.18734b81a1bf8p-57},
    {0x1.40782d10e6566p-1, 0x1.909638551fec0p-59, 0x1.dfc859906d5b5p-2, 0x1.01e1399f96398p-56},
    {0x1.3ee8f42a5af07p-1, -0x1.2ff608b85ead3p-56, 0x1.e4c71a8687704p-2, 0x1.667923e1f5a8ep-57},
    {0x1.3d5d991aa75c6p-1, -0x1.10bc6f92e7d36p-55, 0x1.e9bfa659861f5p-2, 0x1.91bafc7dbe130p-56},
    {0x1.3bd60d9232955p-1, -0x1.f4e57985dc38cp-55, 0x1.eeb20c640ddf4p-2, 0x1.ac371d7c8f7f5p-57},
    {0x1.3a524387ac822p-1, 0x1.83fd8b5b78f0ap-55, 0x1.f39e5bc811e5cp-2, -0x1.97fc777bb19e5p-57},
    {0x1.38d22d366088ep-1, -0x1.030e0d7107f15p-55, 0x1.f884a36fe9ec2p-2, 0x1.6315c9e010800p-57},
    {0x1.3755bd1c945eep-1, -0x1.f030a5658c773p-56, 0x1.fd64f20f61572p-2, -0x1.adb0ac2cead1bp-57},
    {0x1.35dce5f9f2af8p-1, 0x1.0f21493ab4599p-56, 0x1.011fab125ff8ap-1, 0x1.810dd40845ddep-57},
    {0x1.34679ace01346p-1, 0x1.e6b3804d19e6bp-55, 0x1.0389eefce633bp-1, 0x1.e155c53483748p-56},
    {0x1.32f5ced6a1dfap-1, 0x1.32f5ced6a1dfap-61, 0x1.05f14bd26459cp-1, 0x1.535b8ee4f9efep-58},
    {0x1.3187758e9ebb6p-1, 0x1.3187758e9ebb6p-61, 0x1.0855c884b450ep-1, 0x1.705826e49f318p-55},
    {0x1.301c82ac40260p-1, 0x1.c82ac40260390p-56, 0x1.0ab76bece14d2p-1, -0x1.fd6c935453f66p-56},
    {0x1.2eb4ea1fed14bp-1, 0x1.5e012eb4ea1ffp-57, 0x1.0d163ccb9d6b8p-1, -0x1.f7b9a9a8bc30fp-57},
    {0x1.2d50a012d50a0p-1, 0x1.2d50a012d50a0p-57, 0x1.0f7241c9b497dp-1, 0x1.3a8443b9db19dp-55},
    {0x1.2bef98e5a3711p-1, -0x1.76eb7f1f0c4d5p-60, 0x1.11cb81787ccf8p-1, 0x1.02387ab1fcc90p-55},
    {0x1.2a91c92f3c105p-1, 0x1.fc804aa4724bdp-56, 0x1.1422025243d45p-1, -0x1.ad0e24adb489ep-58},
    {0x1.293725bb804a5p-1, -0x1.1b488ff6b646dp-56, 0x1.1675cababa60ep-1, 0x1.ce63eab883717p-60},
    {0x1.27dfa38a1ce4dp-1, 0x1.be1f34963f911p-55, 0x1.18c6e0ff5cf06p-1, 0x1.765142c2c671fp-58},
    {0x1.268b37cd60127p-1, -0x1.d320ca7fb65d3p-55, 0x1.1b154b57da29fp-1, -0x1.011eb47db6a99p-57},
    {0x1.2539d7e9177b2p-1, 0x1.ca2a615c34b06p-57, 0x1.1d610fe677003p-1, 0x1.09d58d91e58f2p-58},
    {0x1.23eb79717605bp-1, 0x1.ccaf9ba70e410p-56, 0x1.1faa34b87094cp-1, 0x1.817b8f7a193b0p-58},
    {0x1.22a0122a0122ap-1, 0x1.22a0122a0122ap-61, 0x1.21f0bfc65beecp-1, -0x1.e24f0c9187c92p-57},
    {0x1.21579804855e6p-1, 0x1.21579804855e6p-61, 0x1.2434b6f483934p-1, -0x1.debb8cf0f6d11p-57},
    {0x1.2012012012012p-1, 0x1.2012012012012p-61, 0x1.26762013430e0p-1, -0x1.96a95781c6727p-56},
    {0x1.1ecf43c7fb84cp-1, 0x1.787008f67a1e4p-56, 0x1.28b500df60783p-1, -0x1.43f60605aaab3p-55},
    {0x1.1d8f5672e4abdp-1, -0x1.f17fb89c2a634p-55, 0x1.2af15f02640adp-1, 0x1.cb064524aceb0p-57},
    {0x1.1c522fc1ce059p-1, -0x1.32889b7cf21e0p-56, 0x1.2d2b4012edc9ep-1, -0x1.51162c99b1cabp-55},
    {0x1.1b17c67f2bae3p-1, -0x1.37d830a8161dep-55, 0x1.2f62a99509546p-1, 0x1.6c686739ffd99p-56},
    {0x1.19e0119e0119ep-1, 0x1.19e0119e0119ep-61, 0x1.3197a0fa7fe6ap-1, 0x1.d6348fb97128fp-57},
    {0x1.18ab083902bdbp-1, -0x1.1adc5e4974c32p-55, 0x1.33ca2ba328995p-1, -0x1.bf28b3205ede1p-56},
    {0x1.1778a191bd684p-1, 0x1.8045de28646f6p-57, 0x1.35fa4edd36ea0p-1, 0x1.27d4680964362p-60},
    {0x1.1648d50fc3201p-1, 0x1.648d50fc32011p-57, 0x1.38280fe58797fp-1, -0x1.015bd362a6e5dp-55},
    {0x1.151b9a3fdd5c9p-1, -0x1.a3fdd5c8cb804p-56, 0x1.3a5373e7ebdfap-1, -0x1.cd8f775b8f76ep-55},
    {0x1.13f0e8d344724p-1, 0x1.c0677a574f39bp-57, 0x1.3c7c7fff73206p-1, -0x1.be80db7025bedp-56},
    {0x1.12c8b89edc0acp-1, -0x1.0a3272d9e52a6p-55, 0x1.3ea33936b2f5cp-1, -0x1.f099168a1360bp-55},
    {0x1.11a3019a74826p-1, 0x1.ebb0e6e1895a5p-55, 0x1.40c7a4880dce9p-1, 0x1.14f22de7fc9e1p-56},
    {0x1.107fbbe011080p-1, -0x1.107fbbe011080p-55, 0x1.42e9c6ddf80bfp-1, 0x1.657dc7a65061dp-56},
    {0x1.0f5edfab325a2p-1, -0x1.5fef0a12054cep-55, 0x1.4509a5133bb0ap-1, 0x1.40fe2852d7b5ap-55},
    {0x1.0e40655826011p-1, -0x1.bf9aa7d9fef1cp-57, 0x1.472743f33aaadp-1, 0x1.8d6cf012a2948p-56},
    {0x1.0d24456359e3ap-1, -0x1.69a8bd3d80c9ep-56, 0x1.4942a83a2fc07p-1, 0x1.ed0c544652b5ap-55},
    {0x1.0c0a7868b4171p-1, -0x1.c669c021814f1p-55, 0x1.4b5bd6956e274p-1, -0x1.c87a06beea773p-55},
    {0x1.0af2f722eecb5p-1, 0x1.c48fe6f938d4cp-55, 0x1.4d72d3a39fd00p-1, 0x1.1cd4d414e008dp-55},
    {0x1.09ddba6af8360p-1, 0x1.09ddba6af8360p-57, 0x1.4f87a3f5026e9p-1, -0x1.e8ca8b1bcea9dp-55},
    {0x1.08cabb37565e2p-1, 0x1.08cabb37565e2p-61, 0x1.519a4c0ba3446p-1, 0x1.9b32128e4a77fp-55},
    {0x1.07b9f29b8eae2p-1, -0x1.8fb5d3b3c43fep-55, 0x1.53aad05b99b7dp-1, -0x1.55c8b052e2539p-55},
    {0x1.06ab59c7912fbp-1, 0x1.87f3aff7caa53p-55, 0x1.55b9354b40bcdp-1, 0x1.e4197a357cb37p-56},
    {0x1.059eea0727586p-1, 0x1.8c84dab2d7a20p-55, 0x1.57c57f336f191p-1, -0x1.e953a3bc88192p-55},
    {0x1.04949cc1664c5p-1, 0x1.e27b2a3e17696p-55, 0x1.59cfb25fae87ep-1, -0x1.172904559c6b6p-58},
    {0x1.038c6b78247fcp-1, -0x1.c635bc123fdf9p-58, 0x1.5bd7d30e71c73p-1, 0x1.bf8da6db2b45cp-57},
    {0x1.02864fc7729e9p-1, -0x1.d089575a61f4ep-56, 0x1.5ddde57149923p-1, 0x1.dcfa37d75ef28p-55},
    {0x1.0182436517a37p-1, 0x1.4bf1eae05078bp-55, 0x1.5fe1edad18919p-1, -0x1.ca8b610e18dbfp-55},
    {0x1.0080402010080p-1, 0x1.0080402010080p-55, 0x1.61e3efda46467p-1, -0x1.a1b727edefae3p-55},
};

// The vector code takes exp(w) for |w| up to this.
inline constexpr double kMaxExponent = 64.0;

// Broadcasts one double to all four lanes.
CALDON_FAST_INLINE __m256d set1(double v) { return _mm256_set1_pd(v); }

// Entries j0 to j3 of a table of pairs as two vectors (first and second of each pair).
CALDON_FAST_INLINE void pairs(const double (*table)[2], __m128i j, __m256d& first,
                              __m256d& second) {
  // Row j0 fills the low 128 bits and row j2 the high ones; v13 does the same for j1 and j3.
  // _mm_load_pd needs 16-byte alignment, which each 16-byte row of the alignas(16) table has.
  const __m256d v02 =
      _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_load_pd(table[_mm_cvtsi128_si32(j)])),
                           _mm_load_pd(table[_mm_extract_epi32(j, 2)]), 1);
  const __m256d v13 =
      _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_load_pd(table[_mm_extract_epi32(j, 1)])),
                           _mm_load_pd(table[_mm_extract_epi32(j, 3)]), 1);
  // unpacklo and unpackhi work within each 128-bit half. With rows (a0, a1), (b0, b1), (c0, c1),
  // (d0, d1) they give first = (a0, b0, c0, d0) and second = (a1, b1, c1, d1), in lane order.
  first = _mm256_unpacklo_pd(v02, v13);
  second = _mm256_unpackhi_pd(v02, v13);
}

// Entries j0 to j3 of a table of quadruples as four vectors.
CALDON_FAST_INLINE void quads(const double (*table)[4], __m256i j, __m256d& q0, __m256d& q1,
                              __m256d& q2, __m256d& q3) {
  // j holds four 64-bit indices: the low half carries j0 and j1, the high half j2 and j3.
  const __m128i j01 = _mm256_castsi256_si128(j);
  const __m128i j23 = _mm256_extracti128_si256(j, 1);
  // Each 32-byte row is loaded whole; _mm256_load_pd needs 32-byte alignment, which kLogC's
  // alignas(32) and its row size give.
  const __m256d r0 = _mm256_load_pd(table[_mm_cvtsi128_si64(j01)]);
  const __m256d r1 = _mm256_load_pd(table[_mm_extract_epi64(j01, 1)]);
  const __m256d r2 = _mm256_load_pd(table[_mm_cvtsi128_si64(j23)]);
  const __m256d r3 = _mm256_load_pd(table[_mm_extract_epi64(j23, 1)]);
  // A 4x4 transpose. Within each 128-bit half, the unpacks pair fields 0 and 2 (a, c) or fields 1
  // and 3 (b, d) of rows 0-1 and rows 2-3, and the permutes then join the matching halves.
  const __m256d a = _mm256_unpacklo_pd(r0, r1);
  const __m256d b = _mm256_unpackhi_pd(r0, r1);
  const __m256d c = _mm256_unpacklo_pd(r2, r3);
  const __m256d d = _mm256_unpackhi_pd(r2, r3);
  // 0x20 takes the low halves of a and c, and 0x31 the high halves. So q0 is field 0 (1/c high) of
  // rows j0 to j3 and q2 is field 2 (ln c high); q1 and q3 come from b and d the same way.
  q0 = _mm256_permute2f128_pd(a, c, 0x20);
  q2 = _mm256_permute2f128_pd(a, c, 0x31);
  q1 = _mm256_permute2f128_pd(b, d, 0x20);
  q3 = _mm256_permute2f128_pd(b, d, 0x31);
}

// Exact sum a + b = s + e.
CALDON_FAST_INLINE void two_sum(__m256d a, __m256d b, __m256d& s, __m256d& e) {
  // Knuth's two-sum: six additions recover the rounding error of a + b exactly, whichever of a and
  // b is larger, barring overflow.
  s = _mm256_add_pd(a, b);
  const __m256d bb = _mm256_sub_pd(s, a);
  // bb is the part of s that came from b, and s - bb the part from a; the two residues together
  // are what the rounded addition lost.
  e = _mm256_add_pd(_mm256_sub_pd(a, _mm256_sub_pd(s, bb)), _mm256_sub_pd(b, bb));
}

// exp(wh + wl) within 0.51 ulp, for |wh| <= kMaxExponent: the value before
// its one rounding is good to about 2^-64 relative, so that the result is the
// nearest double but for values very near half-way between two.
CALDON_FAST_INLINE __m256d exp_dd(__m256d wh, __m256d wl) {
  // w = k ln2 / 64 + r, |r| <= ln2 / 128; the first product is exact.
  const __m256d kd = _mm256_round_pd(_mm256_mul_pd(wh, set1(k64OverLn2)),
                                     _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
  // |k| is at most 64 x 64 / ln2, about 5909, which needs 13 bits, so kd x kLn2Over64Hi (36 bits)
  // is exact. For w = 1: k = round(92.33) = 92 and r is about 1 - 0.99640 = 0.0036.
  const __m256d rh = _mm256_sub_pd(wh, _mm256_mul_pd(kd, set1(kLn2Over64Hi)));
  // The low part of w minus k times the low part of ln2/64; these small terms are folded into u by
  // the two-sum below.
  const __m256d rl = _mm256_sub_pd(wl, _mm256_mul_pd(kd, set1(kLn2Over64Lo)));
  __m256d uh, ul;
  // Renormalises u = uh + ul so that ul is below half an ulp of uh, since the polynomial works on
  // uh alone.
  two_sum(rh, rl, uh, ul);

  // exp(u) - 1 - u to about 2^-65.
  __m256d p = set1(1.0 / 720);
  // Horner in uh for 1/2 + uh/6 + uh^2/24 + uh^3/120 + uh^4/720: the Taylor terms of (exp(u) - 1 -
  // u) / u^2, up to u^6.
  p = _mm256_fmadd_pd(p, uh, set1(1.0 / 120));
  p = _mm256_fmadd_pd(p, uh, set1(1.0 / 24));
  p = _mm256_fmadd_pd(p, uh, set1(1.0 / 6));
  p = _mm256_fmadd_pd(p, uh, set1(0.5));
  // Multiplying by uh^2 gives exp(u) - 1 - u from uh. The added uh x ul is the first-order effect
  // of ul on the u^2/2 term, the one cross term kept.
  p = _mm256_fmadd_pd(_mm256_mul_pd(uh, uh), p, _mm256_mul_pd(uh, ul));
  // exp(u) = h + l.
  const __m256d h = _mm256_add_pd(set1(1.0), uh);
  const __m256d eh = _mm256_add_pd(_mm256_sub_pd(set1(1.0), h), uh);
  // l gathers the small parts: the rounding error of h, ul, and the polynomial p.
  const __m256d l = _mm256_add_pd(eh, _mm256_add_pd(ul, p));

  // 2^(j / 64) from the table, j = k mod 64, and the power of two 2^(k div 64).
  const __m128i k = _mm256_cvtpd_epi32(kd);
  // Masking with 63 gives k mod 64 in 0 to 63 for negative k as well, and the arithmetic shift
  // gives floor(k / 64). For k = -1, j = 63 and e = -1, i.e. 2^(-1) x 2^(63/64) = 2^(-1/64).
  const __m128i j = _mm_and_si128(k, _mm_set1_epi32(63));
  const __m128i e = _mm_srai_epi32(k, 6);
  __m256d th, tl;
  // th + tl is 2^(j/64) to about twice double precision.
  pairs(kExp2, j, th, tl);
  // Forms the product (th + tl)(h + l): ph is th x h rounded, the fmsub term is its exact error,
  // and th x l and tl x h add the cross terms; tl x l is left out.
  const __m256d ph = _mm256_mul_pd(th, h);
  const __m256d pl = _mm256_add_pd(_mm256_fmsub_pd(th, h, ph),
                                   _mm256_add_pd(_mm256_mul_pd(th, l), _mm256_mul_pd(tl, h)));
  // The one rounding of the result happens here.
  const __m256d s = _mm256_add_pd(ph, pl);
  // Builds 2^e directly as a bit pattern: the biased exponent e + 1023 is shifted into the
  // exponent field, with a zero mantissa.
  const __m256i scale =
      _mm256_slli_epi64(_mm256_add_epi64(_mm256_cvtepi32_epi64(e), _mm256_set1_epi64x(1023)), 52);
  // For |w| up to 64, e stays within about 93 of zero and the result lies between e^-64 and e^64.
  // Both 2^e and the result are then normal doubles, so multiplying by this power of two adds no
  // rounding.
  return _mm256_mul_pd(s, _mm256_castsi256_pd(scale));
}

// ln y as a sum of two doubles, for y a positive normal double.
CALDON_FAST_INLINE void log_dd(__m256d y, __m256d& lh, __m256d& ll) {
  // Takes y as positive and normal, which pow_avx2 ensures by putting 1.5 in other lanes: the sign
  // bit is then zero and the exponent field holds the true exponent.
  const __m256i bits = _mm256_castpd_si256(y);
  // y = 2^m z, z in [1, 2); c the centre of z's interval of 1/128.
  const __m256i biased = _mm256_srli_epi64(bits, 52);
  // The biased exponent, at most 11 bits, is ORed into the mantissa of 2^52 (4503599627370496.0).
  // Subtracting 2^52 and then 1023 yields the exponent m as a double, without an integer
  // conversion.
  const __m256d m = _mm256_sub_pd(
      _mm256_sub_pd(
          _mm256_castsi256_pd(_mm256_or_si256(biased, _mm256_set1_epi64x(0x4330000000000000LL))),
          set1(4503599627370496.0)),
      set1(1023.0));
  const __m256i fraction = _mm256_and_si256(bits, _mm256_set1_epi64x(0x000fffffffffffffLL));
  // ORing the fraction bits under the exponent field of 1.0 yields z = y / 2^m in [1, 2).
  const __m256d z =
      _mm256_castsi256_pd(_mm256_or_si256(fraction, _mm256_set1_epi64x(0x3ff0000000000000LL)));
  // The top 7 of the 52 fraction bits pick one of 128 intervals of width 1/128.
  const __m256i j = _mm256_srli_epi64(fraction, 45);
  // (2j + 1) shifted to bit 44 sets the fraction to (2j + 1)/256, so c = 1 + (j + 0.5)/128. For z
  // near 1.3: j = floor(0.3 x 128) = 38, and c = 1.30078125.
  const __m256d c = _mm256_castsi256_pd(_mm256_or_si256(
      _mm256_set1_epi64x(0x3ff0000000000000LL),
      _mm256_slli_epi64(_mm256_add_epi64(_mm256_add_epi64(j, j), _mm256_set1_epi64x(1)), 44)));
  // z and c lie in the same binade and within 1/256 of each other, so this subtraction loses
  // nothing; for z near 1.3, d is about -0.00078.
  const __m256d d = _mm256_sub_pd(z, c); // exact
  __m256d ih, il, lch, lcl;
  // Fetches, per lane, 1/c as ih + il and ln c as lch + lcl.
  quads(kLogC, j, ih, il, lch, lcl);
  // r = d / c, |r| <= 1/256.
  const __m256d rh = _mm256_mul_pd(d, ih);
  const __m256d rl = _mm256_fmadd_pd(d, il, _mm256_fmsub_pd(d, ih, rh));
  // ln(1 + r) - r to about 2^-67.
  __m256d q = set1(1.0 / 7);
  // Horner for Q = -1/2 + r/3 - r^2/4 + r^3/5 - r^4/6 + r^5/7, so r^2 Q is the series of ln(1 + r)
  // - r through r^7.
  q = _mm256_fmadd_pd(q, rh, set1(-1.0 / 6));
  q = _mm256_fmadd_pd(q, rh, set1(1.0 / 5));
  q = _mm256_fmadd_pd(q, rh, set1(-1.0 / 4));
  q = _mm256_fmadd_pd(q, rh, set1(1.0 / 3));
  q = _mm256_fmadd_pd(q, rh, set1(-0.5));
  // q = rh^2 Q - rh x rl; the second term is the first-order share of rl in -r^2/2.
  q = _mm256_fmsub_pd(_mm256_mul_pd(rh, rh), q, _mm256_mul_pd(rh, rl));
  // m ln2 + ln c + r + q.
  __m256d s1, e1, s2, e2;
  // m x kLn2Hi is exact (see kLn2Hi). The two two-sums add ln c and then r, leaving their rounding
  // errors in e1 and e2.
  two_sum(_mm256_mul_pd(m, set1(kLn2Hi)), lch, s1, e1);
  two_sum(s1, rh, s2, e2);
  lh = s2;
  // ll collects every low-order part: the two errors, m x kLn2Lo plus the low part of ln c, rl,
  // and the series q. All of them are far below lh and are added with ordinary rounding.
  ll = _mm256_add_pd(_mm256_add_pd(_mm256_add_pd(e1, e2), _mm256_fmadd_pd(m, set1(kLn2Lo), lcl)),
                     _mm256_add_pd(rl, q));
}

// 10^x within one ulp of std::pow(10.0, x), in the lanes set in 'active'.
CALDON_FAST_INLINE __m256d pow10_lanes(__m256d x, __m256d active) {
  // The same range test as pow10_avx2: an |x| above 64 / 2.31 (about 27.7), or a NaN, would take
  // |x ln 10| past kMaxExponent.
  const __m256d outside =
      _mm256_cmp_pd(_mm256_andnot_pd(set1(-0.0), x), set1(kMaxExponent / 2.31), _CMP_NLE_UQ);
  const __m256d safe_x = _mm256_blendv_pd(x, _mm256_setzero_pd(), outside);
  const __m256d wh = _mm256_mul_pd(safe_x, set1(kLn10Hi));
  const __m256d wl =
      _mm256_fmadd_pd(safe_x, set1(kLn10Lo), _mm256_fmsub_pd(safe_x, set1(kLn10Hi), wh));
  // Lanes out of range were computed at x = 0 and hold 1.0 here until they are replaced.
  __m256d result = exp_dd(wh, wl);
  // Only lanes that are both outside and active are recomputed; an inactive lane outside the range
  // keeps the 1.0 from exp_dd.
  int lanes = _mm256_movemask_pd(_mm256_and_pd(outside, active));
  if (lanes != 0) {
    // The vectors are spilled to aligned arrays so that single lanes can be rewritten, then
    // reloaded. When no active lane is out of range, this block is skipped.
    alignas(32) double r[4], v[4];
    _mm256_store_pd(r, result);
    _mm256_store_pd(v, x);
    // Visits each set bit once, lowest lane first.
    while (lanes != 0) {
      const int lane = __builtin_ctz(static_cast<unsigned>(lanes));
      r[lane] = std::pow(10.0, v[lane]);
      lanes &= lanes - 1;
    }
    // Reloads the four lanes, with the recomputed ones in place, as the result.
    result = _mm256_load_pd(r);
  }
  return result;
}

} // namespace caldon::engine::avx2
