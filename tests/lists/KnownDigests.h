/*
 * Gives the tests fixed values to compare against, in lower-case hex digits, four bits to each.
 * They are inline, so all files that include the header share one object for each value, and a
 * static object further down in such a file can already use them when it is built.
 */
#pragma once

#include <QByteArray>

// Published digests of "abc" (RFC 1321, FIPS 180-2 examples) and of the empty input, as GNU
// coreutils prints them.
inline const QByteArray md5Abc = "900150983cd24fb0d6963f7d28e17f72";
inline const QByteArray md5Empty = "d41d8cd98f00b204e9800998ecf8427e";
inline const QByteArray sha1Abc = "a9993e364706816aba3e25717850c26c9cd0d89d";
inline const QByteArray sha1Empty = "da39a3ee5e6b4b0d3255bfef95601890afd80709";
inline const QByteArray sha256Abc
    = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
inline const QByteArray sha256Empty
    = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";
// The two literals join into one string: 64 and 32 digits make the 96 of a 384-bit value.
inline const QByteArray sha384Abc
    = "cb00753f45a35e8bb5a03d699ac65007272c32ab0eded1631a8b605a43ff5bed"
      "8086072ba1e7cc2358baeca134c825a7";
inline const QByteArray sha512Abc
    = "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a"
      "2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f";
inline const QByteArray sha512Empty
    = "cf83e1357eefb8bdf1542850d66d8007d620e4050b5715dc83f4a921d36ce9ce"
      "47d0d13c5d85f2b0ff8318d2877eec2f63b931bd47417a81a538327af927da3e";
