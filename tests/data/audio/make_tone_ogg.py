#!/usr/bin/env python3
"""Writes tone_stereo.ogg: 0.2 s at 22050 Hz, left 441 Hz at half level, right 882 Hz at a
quarter level. Encoded with the system's libvorbisenc (the repository keeps the result, so the
tests need no encoder)."""
import ctypes
import math
import os
import sys

ogg = ctypes.CDLL("libogg.so.0")
vorbis = ctypes.CDLL("libvorbis.so.0")
enc = ctypes.CDLL("libvorbisenc.so.2")


class Packet(ctypes.Structure):
    _fields_ = [("packet", ctypes.c_void_p), ("bytes", ctypes.c_long), ("b_o_s", ctypes.c_long),
                ("e_o_s", ctypes.c_long), ("granulepos", ctypes.c_int64), ("packetno", ctypes.c_int64)]


class Page(ctypes.Structure):
    _fields_ = [("header", ctypes.c_void_p), ("header_len", ctypes.c_long),
                ("body", ctypes.c_void_p), ("body_len", ctypes.c_long)]


def blob(size):
    return ctypes.create_string_buffer(size)  # opaque library state, larger than needed


RATE, FRAMES = 22050, 4410
info, comment, dsp, block, stream = blob(512), blob(128), blob(2048), blob(2048), blob(4096)
vorbis.vorbis_info_init(info)
if enc.vorbis_encode_init_vbr(info, ctypes.c_long(2), ctypes.c_long(RATE), ctypes.c_float(0.4)) != 0:
    sys.exit("encoder set-up failed")
vorbis.vorbis_comment_init(comment)
vorbis.vorbis_analysis_init(dsp, info)
vorbis.vorbis_block_init(dsp, block)
ogg.ogg_stream_init(stream, 12345)

out = bytearray()
page = Page()


def write_pages(flush):
    fn = ogg.ogg_stream_flush if flush else ogg.ogg_stream_pageout
    while fn(stream, ctypes.byref(page)) != 0:
        out.extend(ctypes.string_at(page.header, page.header_len))
        out.extend(ctypes.string_at(page.body, page.body_len))


h1, h2, h3 = Packet(), Packet(), Packet()
vorbis.vorbis_analysis_headerout(dsp, comment, ctypes.byref(h1), ctypes.byref(h2), ctypes.byref(h3))
for h in (h1, h2, h3):
    ogg.ogg_stream_packetin(stream, ctypes.byref(h))
write_pages(True)

vorbis.vorbis_analysis_buffer.restype = ctypes.POINTER(ctypes.POINTER(ctypes.c_float))
buf = vorbis.vorbis_analysis_buffer(dsp, FRAMES)
for i in range(FRAMES):
    buf[0][i] = 0.5 * math.sin(2 * math.pi * 441 * i / RATE)
    buf[1][i] = 0.25 * math.sin(2 * math.pi * 882 * i / RATE)
vorbis.vorbis_analysis_wrote(dsp, FRAMES)
vorbis.vorbis_analysis_wrote(dsp, 0)

packet = Packet()
while vorbis.vorbis_analysis_blockout(dsp, block) == 1:
    vorbis.vorbis_analysis(block, None)
    vorbis.vorbis_bitrate_addblock(block)
    while vorbis.vorbis_bitrate_flushpacket(dsp, ctypes.byref(packet)) == 1:
        ogg.ogg_stream_packetin(stream, ctypes.byref(packet))
        write_pages(False)
write_pages(True)

path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "tone_stereo.ogg")
with open(path, "wb") as f:
    f.write(out)
print(path, len(out), "bytes")
