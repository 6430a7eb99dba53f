#!/usr/bin/env python3
"""A scriptable GigE Vision camera for tests: Python 3, standard library only.

It answers on 127.0.0.1:3956 (and the broadcast address, for discovery and FORCEIP) and nowhere
else; run it only inside a private network namespace whose only interface is the loopback.

    gvtestcamera.py --description FILE [--zip] --control SOCKET [options]

  --description FILE   GenICam description served through the first URL register (0x0200) as
                       "Local:<name>;<address>;<length>"; a .zip file is served as it is.
  --zip                zip a plain description before serving it.
  --xml-address HEX    where the description lies in device memory (default C0000000).
  --control SOCKET     path of the unix stream socket the test drives the camera through.
  --mac, --ip, --vendor, --model, --serial, --version, --user-name   identity.
  --poke HEX=HEXBYTES  device memory before the first packet (repeatable), e.g. 1000=00000040.
  --start-register HEX / --stop-register HEX
                       a non-zero write there starts / stops streaming at --frame-rate.
  --frame-rate N       frames per second while streaming (default 10).
  --image WxHxFORMAT   image the frames carry (default 64x48x01080001, Mono8).

Device memory: bootstrap registers below 0x10000 (big-endian, as the standard has them), and
every other 32-bit address readable and writable, reading zero until written. Writes need
control privilege (0x0A00); the controller loses it after the heartbeat timeout (0x0938) without
a command from it. The message channel (0x0B00 port, 0x0B10 address) receives events; stream
channel 0 (0x0D00 port, 0x0D04 packet size, 0x0D18 address) receives frames.

Control protocol: one line per command, answered by one line, "ok[ key=value...]" or
"error <text>". Numbers are decimal or 0x-hex; byte strings are hex digits.

  ping                          ok
  state                         ok controller=IP:PORT privilege=N mcport=N mcaddress=IP
                                   scport=N scaddress=IP packetsize=N heartbeat=MS
  stats                         ok commands=N readreg=N writereg=N readmem=N writemem=N
                                   resends=N eventacks=N actions=N forceip=N discovery=N
  write ADDR HEXBYTES           device memory, bypassing privilege
  read ADDR LENGTH              ok bytes=HEX
  silence on|off                stop / resume answering anything and sending anything
  delay MS [pending=1]          answer every command MS late (with a PENDING_ACK first)
  fail COMMAND STATUS [count=N] answer the named command (readreg, writereg, readmem,
                                writemem, discovery, forceip, action) with STATUS, N times
                                (default: until "fail COMMAND 0")
  invalid ADDR LENGTH           accesses to that range answer "invalid address" (0x8003)
  hold none|control|exclusive   another application holds (or releases) control
  heartbeat on|off              whether the controller's privilege expires
  event id=N [block=N] [stream=N] [timestamp=N] [data=HEX] [ack=0|1] [copies=N]
        [extended=0|1]          sends EVENT (no data) or EVENTDATA (with data) to the message
                                channel; with ack=1 the camera resends after the channel's
                                timeout (0x0B14) up to its retry count (0x0B18) until
                                acknowledged. copies=N sends the same packet N times at once
                                (same request ID). Answers ok request=N.
  acked REQUEST                 ok acked=0|1
  image width=N height=N format=N [offsetx=N offsety=N]
                                the image of the frames that follow
  frame [count=N] [payload=image|chunk|extended] [chunks=ID:HEX,...] [imagechunk=ID]
        [drop=PID,...] [noresend=1] [leaderwidth=N] [leaderheight=N] [leaderformat=N]
        [trailerlines=N] [block=N]
                                sends frames now. payload=chunk sends the image as a chunk of
                                ID imagechunk (default 0xA5A50001) followed by the chunks;
                                extended sends the image with chunks after it (the image is a
                                chunk of ID imagechunk too). drop leaves out those packet IDs
                                (1..n payload, 0 leader, n+1 trailer); a PACKETRESEND asks
                                them again unless noresend=1. leader* announce another image
                                than the one sent.
  stream on|off [rate=N]        frames at a rate, as the start/stop registers do
  quit                          ends the camera
"""

import argparse
import heapq
import io
import os
import select
import socket
import struct
import sys
import time
import zipfile

GVCP_PORT = 3956

CMD_DISCOVERY, ACK_DISCOVERY = 0x0002, 0x0003
CMD_FORCEIP, ACK_FORCEIP = 0x0004, 0x0005
CMD_PACKETRESEND = 0x0040
CMD_READREG, ACK_READREG = 0x0080, 0x0081
CMD_WRITEREG, ACK_WRITEREG = 0x0082, 0x0083
CMD_READMEM, ACK_READMEM = 0x0084, 0x0085
CMD_WRITEMEM, ACK_WRITEMEM = 0x0086, 0x0087
ACK_PENDING = 0x0089
CMD_EVENT, ACK_EVENT = 0x00C0, 0x00C1
CMD_EVENTDATA, ACK_EVENTDATA = 0x00C2, 0x00C3
CMD_ACTION, ACK_ACTION = 0x0100, 0x0101

STATUS_SUCCESS = 0x0000
STATUS_NOT_IMPLEMENTED = 0x8001
STATUS_INVALID_PARAMETER = 0x8002
STATUS_INVALID_ADDRESS = 0x8003
STATUS_ACCESS_DENIED = 0x8006
STATUS_ACTION_LATE = 0x8016

COMMAND_NAMES = {CMD_READREG: "readreg", CMD_WRITEREG: "writereg", CMD_READMEM: "readmem",
                 CMD_WRITEMEM: "writemem", CMD_DISCOVERY: "discovery", CMD_FORCEIP: "forceip",
                 CMD_ACTION: "action"}

REG_VERSION, REG_DEVICE_MODE = 0x0000, 0x0004
REG_MAC_HIGH, REG_MAC_LOW = 0x0008, 0x000C
REG_IP_SUPPORTED, REG_IP_CURRENT = 0x0010, 0x0014
REG_IP, REG_MASK, REG_GATEWAY = 0x0024, 0x0034, 0x0044
REG_VENDOR, REG_MODEL, REG_DEVICE_VERSION = 0x0048, 0x0068, 0x0088
REG_SERIAL, REG_USER_NAME = 0x00D8, 0x00E8
REG_FIRST_URL, REG_SECOND_URL = 0x0200, 0x0400
REG_MESSAGE_CHANNELS, REG_STREAM_CHANNELS = 0x0900, 0x0904
REG_GVCP_CAPABILITY, REG_HEARTBEAT = 0x0934, 0x0938
REG_TICK_HIGH, REG_TICK_LOW = 0x093C, 0x0940
REG_CCP = 0x0A00
REG_MC_PORT, REG_MC_ADDRESS = 0x0B00, 0x0B10
REG_MC_TIMEOUT, REG_MC_RETRIES, REG_MC_SOURCE_PORT = 0x0B14, 0x0B18, 0x0B1C
REG_SC_PORT, REG_SC_PACKET_SIZE, REG_SC_DELAY, REG_SC_ADDRESS = 0x0D00, 0x0D04, 0x0D08, 0x0D18
BOOTSTRAP_SIZE = 0x10000
DISCOVERY_SIZE = 0xF8
TICKS_PER_SECOND = 1000000000
GVSP_OVERHEAD = 20 + 8 + 8
MAX_MEMORY_COUNT = 1024


def number(text):
    return int(text, 0)


def ipv4(text):
    return struct.unpack(">I", socket.inet_aton(text))[0]


def ip_text(value):
    return socket.inet_ntoa(struct.pack(">I", value & 0xFFFFFFFF))


class Memory:
    """Byte-addressed device memory: the bootstrap block plus sparse pages reading zero."""

    PAGE = 4096

    def __init__(self):
        self.pages = {}

    def read(self, address, length):
        out = bytearray()
        while length > 0:
            page, offset = divmod(address, self.PAGE)
            take = min(length, self.PAGE - offset)
            data = self.pages.get(page)
            out += data[offset:offset + take] if data is not None else bytes(take)
            address += take
            length -= take
        return bytes(out)

    def write(self, address, data):
        pos = 0
        while pos < len(data):
            page, offset = divmod(address + pos, self.PAGE)
            take = min(len(data) - pos, self.PAGE - offset)
            block = self.pages.setdefault(page, bytearray(self.PAGE))
            block[offset:offset + take] = data[pos:pos + take]
            pos += take

    def word(self, address):
        return struct.unpack(">I", self.read(address, 4))[0]

    def set_word(self, address, value):
        self.write(address, struct.pack(">I", value & 0xFFFFFFFF))

    def set_text(self, address, text, size):
        raw = text.encode()[:size - 1]
        self.write(address, raw + bytes(size - len(raw)))


class Frame:
    """The packets of one sent block, kept for resends."""

    def __init__(self, block, packets, resendable):
        self.block = block
        self.packets = packets
        self.resendable = resendable


class Camera:
    def __init__(self, args):
        self.args = args
        self.memory = Memory()
        self.start = time.monotonic()
        self.timers = []
        self.timer_seq = 0
        self.controller = None
        self.controller_seen = 0.0
        self.held_by_other = 0
        self.heartbeat_expires = True
        self.silent = False
        self.delay_ms = 0
        self.pending = False
        self.faults = {}
        self.invalid = []
        self.stats = dict(commands=0, readreg=0, writereg=0, readmem=0, writemem=0, resends=0,
                          eventacks=0, actions=0, forceip=0, discovery=0)
        self.request_id = 0
        self.unacked = {}
        self.acked = set()
        self.block_id = 0
        self.sent = []
        self.streaming = False
        self.frame_rate = args.frame_rate
        width, height, fmt = args.image.lower().split("x")
        self.image = dict(width=int(width), height=int(height), format=int(fmt, 16), offsetx=0,
                          offsety=0)
        self.action_keys = (0, 0, 0)
        self.setup_memory()
        self.gvcp = self.udp(args.ip, GVCP_PORT)
        self.broadcast = self.udp("255.255.255.255", GVCP_PORT)
        self.message = self.udp(args.ip, 0)
        self.stream = self.udp(args.ip, 0)
        self.memory.set_word(REG_MC_SOURCE_PORT, self.message.getsockname()[1])
        self.control = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        if os.path.exists(args.control):
            os.unlink(args.control)
        self.control.bind(args.control)
        self.control.listen(4)
        self.clients = {}
        self.running = True

    @staticmethod
    def udp(address, port):
        sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        sock.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        sock.setsockopt(socket.SOL_SOCKET, socket.SO_BROADCAST, 1)
        sock.bind((address, port))
        return sock

    def setup_memory(self):
        a = self.args
        m = self.memory
        m.set_word(REG_VERSION, 0x00020000)
        m.set_word(REG_DEVICE_MODE, 0x80000001)
        mac = bytes(int(part, 16) for part in a.mac.split(":"))
        m.set_word(REG_MAC_HIGH, struct.unpack(">H", mac[:2])[0])
        m.set_word(REG_MAC_LOW, struct.unpack(">I", mac[2:])[0])
        m.set_word(REG_IP_SUPPORTED, 0x80000007)
        m.set_word(REG_IP_CURRENT, 0x00000006)
        m.set_word(REG_IP, ipv4(a.ip))
        m.set_word(REG_MASK, 0xFF000000)
        m.set_word(REG_GATEWAY, 0)
        m.set_text(REG_VENDOR, a.vendor, 32)
        m.set_text(REG_MODEL, a.model, 32)
        m.set_text(REG_DEVICE_VERSION, a.version, 32)
        m.set_text(REG_SERIAL, a.serial, 16)
        m.set_text(REG_USER_NAME, a.user_name, 16)
        m.set_word(REG_MESSAGE_CHANNELS, 1)
        m.set_word(REG_STREAM_CHANNELS, 1)
        # User name, serial number; WRITEMEM, PACKETRESEND, EVENT, EVENTDATA, PENDING_ACK, ACTION.
        m.set_word(REG_GVCP_CAPABILITY, 0xC0000000 | 0x7E)
        m.set_word(REG_HEARTBEAT, 3000)
        m.set_word(REG_TICK_HIGH, TICKS_PER_SECOND >> 32)
        m.set_word(REG_TICK_LOW, TICKS_PER_SECOND & 0xFFFFFFFF)
        m.set_word(REG_MC_TIMEOUT, 300)
        m.set_word(REG_MC_RETRIES, 2)
        m.set_word(REG_SC_PACKET_SIZE, 1500)
        with open(a.description, "rb") as f:
            content = f.read()
        name = os.path.basename(a.description)
        if a.zip and not name.endswith(".zip"):
            buffer = io.BytesIO()
            with zipfile.ZipFile(buffer, "w", zipfile.ZIP_DEFLATED) as archive:
                archive.writestr(name, content)
            content = buffer.getvalue()
            name = os.path.splitext(name)[0] + ".zip"
        address = number("0x" + a.xml_address)
        m.write(address, content)
        url = "Local:%s;%x;%x" % (name, address, len(content))
        m.set_text(REG_FIRST_URL, url, 512)
        for poke in a.poke:
            where, data = poke.split("=")
            m.write(number("0x" + where), bytes.fromhex(data))

    # Time and timers.

    def now(self):
        return time.monotonic()

    def ticks(self):
        return int((self.now() - self.start) * TICKS_PER_SECOND)

    def after(self, seconds, action):
        self.timer_seq += 1
        heapq.heappush(self.timers, (self.now() + seconds, self.timer_seq, action))

    def run_timers(self):
        while self.timers and self.timers[0][0] <= self.now():
            _, _, action = heapq.heappop(self.timers)
            action()

    # Privilege.

    def expire_privilege(self):
        if self.controller is None or not self.heartbeat_expires:
            return
        timeout = self.memory.word(REG_HEARTBEAT) / 1000.0
        if self.now() - self.controller_seen > timeout:
            self.release_control()

    def release_control(self):
        self.controller = None
        self.memory.set_word(REG_CCP, 0)
        self.streaming = False

    def privilege(self):
        return self.held_by_other or self.memory.word(REG_CCP)

    def may_read(self, sender):
        return not (self.held_by_other & 1) and (self.controller in (None, sender)
                                                  or not (self.memory.word(REG_CCP) & 1))

    def may_write(self, sender):
        return not self.held_by_other and self.controller == sender

    # GVCP.

    def fault(self, command):
        name = COMMAND_NAMES.get(command)
        entry = self.faults.get(name)
        if entry is None:
            return None
        status, count = entry
        if count is not None:
            count -= 1
            if count <= 0:
                del self.faults[name]
            else:
                self.faults[name] = (status, count)
        return status

    def in_invalid(self, address, length):
        return any(address < start + size and start < address + length for start, size in self.invalid)

    def on_gvcp(self, sock):
        try:
            packet, sender = sock.recvfrom(65536)
        except OSError:
            return
        if self.silent or len(packet) < 8:
            return
        key, flags, command, length, request = struct.unpack(">BBHHH", packet[:8])
        if key != 0x42:
            return
        body = packet[8:8 + length]
        self.stats["commands"] += 1
        if self.controller == sender:
            self.controller_seen = self.now()
        if command == CMD_PACKETRESEND:
            self.on_resend(body)
            return
        status = self.fault(command)
        handler = {CMD_DISCOVERY: self.on_discovery, CMD_FORCEIP: self.on_forceip,
                   CMD_READREG: self.on_readreg, CMD_WRITEREG: self.on_writereg,
                   CMD_READMEM: self.on_readmem, CMD_WRITEMEM: self.on_writemem,
                   CMD_ACTION: self.on_action}.get(command)
        if handler is None:
            self.answer(sender, STATUS_NOT_IMPLEMENTED, command + 1, b"", request)
            return
        result = handler(body, sender, flags)
        if result is None:
            return
        ack_status, ack_body = result
        if status is not None:
            ack_status, ack_body = status, b""
        if command in (CMD_FORCEIP, CMD_ACTION) and not flags & 0x01:
            return
        self.answer(sender, ack_status, command + 1, ack_body, request)

    def answer(self, sender, status, ack, body, request):
        packet = struct.pack(">HHHH", status, ack, len(body), request) + body
        if self.delay_ms <= 0:
            self.gvcp.sendto(packet, sender)
            return
        if self.pending:
            pending = struct.pack(">HH", 0, min(self.delay_ms + 100, 0xFFFF))
            self.gvcp.sendto(struct.pack(">HHHH", 0, ACK_PENDING, 4, request) + pending, sender)
        self.after(self.delay_ms / 1000.0, lambda: None if self.silent else self.gvcp.sendto(packet, sender))

    def on_discovery(self, body, sender, flags):
        self.stats["discovery"] += 1
        return STATUS_SUCCESS, self.memory.read(0, DISCOVERY_SIZE)

    def on_forceip(self, body, sender, flags):
        if len(body) < 56:
            return STATUS_INVALID_PARAMETER, b""
        mac = body[2:8]
        if mac != self.memory.read(REG_MAC_HIGH + 2, 2) + self.memory.read(REG_MAC_LOW, 4):
            return None
        self.stats["forceip"] += 1
        ip, mask, gateway = (struct.unpack(">I", body[o:o + 4])[0] for o in (20, 36, 52))
        self.memory.set_word(REG_IP, ip)
        self.memory.set_word(REG_MASK, mask)
        self.memory.set_word(REG_GATEWAY, gateway)
        self.memory.set_word(REG_IP_CURRENT, 0x00000006)
        return STATUS_SUCCESS, b""

    def on_readreg(self, body, sender, flags):
        self.stats["readreg"] += 1
        if not body or len(body) % 4:
            return STATUS_INVALID_PARAMETER, b""
        if not self.may_read(sender):
            return STATUS_ACCESS_DENIED, b""
        out = b""
        for (address,) in struct.iter_unpack(">I", body):
            if self.in_invalid(address, 4):
                return STATUS_INVALID_ADDRESS, out
            value = self.privilege() if address == REG_CCP else self.memory.word(address)
            out += struct.pack(">I", value)
        return STATUS_SUCCESS, out

    def on_writereg(self, body, sender, flags):
        self.stats["writereg"] += 1
        if not body or len(body) % 8:
            return STATUS_INVALID_PARAMETER, b""
        done = 0
        for address, value in struct.iter_unpack(">II", body):
            if address == REG_CCP:
                status = self.write_privilege(sender, value)
            elif not self.may_write(sender):
                status = STATUS_ACCESS_DENIED
            elif self.in_invalid(address, 4):
                status = STATUS_INVALID_ADDRESS
            else:
                self.write_register(address, struct.pack(">I", value))
                status = STATUS_SUCCESS
            if status != STATUS_SUCCESS:
                return status, struct.pack(">HH", 0, done)
            done += 1
        return STATUS_SUCCESS, struct.pack(">HH", 0, done)

    def write_privilege(self, sender, value):
        if self.held_by_other:
            return STATUS_ACCESS_DENIED
        if self.controller not in (None, sender):
            return STATUS_ACCESS_DENIED
        if value & 0x3:
            self.controller = sender
            self.controller_seen = self.now()
            self.memory.set_word(REG_CCP, value & 0x3)
        elif self.controller == sender:
            self.release_control()
        return STATUS_SUCCESS

    def write_register(self, address, data):
        if address == REG_SC_PACKET_SIZE and data[0] & 0x80:
            # Bit 31 fires one test packet of the packet size and is not kept.
            data = bytes([data[0] & 0x7F]) + data[1:]
            self.memory.write(address, data)
            self.send_test_packet()
            return
        self.memory.write(address, data)
        value = struct.unpack(">I", data[:4])[0] if len(data) >= 4 else 0
        if self.args.start_register is not None and address == self.args.start_register and value:
            self.set_streaming(True)
        if self.args.stop_register is not None and address == self.args.stop_register and value:
            self.set_streaming(False)

    def on_readmem(self, body, sender, flags):
        self.stats["readmem"] += 1
        if len(body) < 8:
            return STATUS_INVALID_PARAMETER, b""
        address, _, count = struct.unpack(">IHH", body[:8])
        if count == 0 or count > MAX_MEMORY_COUNT:
            return STATUS_INVALID_PARAMETER, b""
        if not self.may_read(sender):
            return STATUS_ACCESS_DENIED, b""
        if self.in_invalid(address, count):
            return STATUS_INVALID_ADDRESS, b""
        data = self.memory.read(address, count)
        if address <= REG_CCP < address + count:
            offset = REG_CCP - address
            ccp = struct.pack(">I", self.privilege())
            data = data[:offset] + ccp[:count - offset] + data[offset + 4:]
        return STATUS_SUCCESS, struct.pack(">I", address) + data

    def on_writemem(self, body, sender, flags):
        self.stats["writemem"] += 1
        if len(body) < 8:
            return STATUS_INVALID_PARAMETER, b""
        address = struct.unpack(">I", body[:4])[0]
        data = body[4:]
        if not self.may_write(sender):
            return STATUS_ACCESS_DENIED, b""
        if self.in_invalid(address, len(data)):
            return STATUS_INVALID_ADDRESS, b""
        self.write_register(address, data)
        return STATUS_SUCCESS, struct.pack(">HH", 0, len(data))

    def on_action(self, body, sender, flags):
        if len(body) < 12:
            return STATUS_INVALID_PARAMETER, b""
        device_key, group_key, group_mask = struct.unpack(">III", body[:12])
        mine = self.action_keys
        if device_key != mine[0] or group_key != mine[1] or not group_mask & mine[2]:
            return None
        if flags & 0x80 and len(body) >= 20:
            when = struct.unpack(">Q", body[12:20])[0]
            if when < self.ticks():
                return STATUS_ACTION_LATE, b""
        self.stats["actions"] += 1
        return STATUS_SUCCESS, b""

    # Events.

    def next_request(self):
        self.request_id = self.request_id % 0xFFFF + 1
        return self.request_id

    def on_message(self):
        try:
            packet, _ = self.message.recvfrom(65536)
        except OSError:
            return
        if self.silent or len(packet) < 8:
            return
        status, ack, length, request = struct.unpack(">HHHH", packet[:8])
        if ack in (ACK_EVENT, ACK_EVENTDATA) and request in self.unacked:
            del self.unacked[request]
            self.acked.add(request)
            self.stats["eventacks"] += 1

    def message_destination(self):
        port = self.memory.word(REG_MC_PORT) & 0xFFFF
        address = self.memory.word(REG_MC_ADDRESS)
        if port == 0 or address == 0:
            return None
        return ip_text(address), port

    def send_event(self, options):
        destination = self.message_destination()
        if destination is None:
            return "error the message channel has no destination"
        event_id = number(options.get("id", "0x9000"))
        block = number(options.get("block", "0"))
        channel = number(options.get("stream", "0xFFFF"))
        stamp = number(options.get("timestamp", str(self.ticks())))
        data = bytes.fromhex(options.get("data", ""))
        want_ack = options.get("ack", "0") == "1"
        extended = options.get("extended", "0") == "1"
        copies = number(options.get("copies", "1"))
        if extended:
            item = struct.pack(">HHHHQQ", 0, event_id, channel, 0, block, stamp)
        else:
            item = struct.pack(">HHHHII", 0, event_id, channel, block & 0xFFFF, stamp >> 32,
                               stamp & 0xFFFFFFFF)
        command = CMD_EVENTDATA if "data" in options else CMD_EVENT
        body = item + data
        request = self.next_request()
        flags = (0x01 if want_ack else 0) | (0x10 if extended else 0)
        packet = struct.pack(">BBHHH", 0x42, flags, command, len(body), request) + body
        for _ in range(copies):
            self.message.sendto(packet, destination)
        if want_ack:
            self.unacked[request] = packet
            self.schedule_event_retry(request, packet, destination, self.memory.word(REG_MC_RETRIES))
        return "ok request=%d" % request

    def schedule_event_retry(self, request, packet, destination, retries):
        if retries <= 0:
            return

        def retry():
            if request in self.unacked and not self.silent:
                self.message.sendto(packet, destination)
                self.schedule_event_retry(request, packet, destination, retries - 1)

        self.after(self.memory.word(REG_MC_TIMEOUT) / 1000.0, retry)

    # Stream.

    def stream_destination(self):
        port = self.memory.word(REG_SC_PORT) & 0xFFFF
        address = self.memory.word(REG_SC_ADDRESS)
        if port == 0 or address == 0:
            return None
        return ip_text(address), port

    def packet_payload(self):
        size = self.memory.word(REG_SC_PACKET_SIZE) & 0xFFFF
        return max(size - GVSP_OVERHEAD, 16)

    def send_test_packet(self):
        destination = self.stream_destination()
        if destination is None or self.silent:
            return
        size = self.memory.word(REG_SC_PACKET_SIZE) & 0xFFFF
        self.stream.sendto(bytes(max(size - 28, 8)), destination)

    def image_bytes(self, count):
        image = self.image
        size = image["width"] * image["height"] * ((image["format"] >> 16) & 0xFF) // 8
        row = bytes((i + count) & 0xFF for i in range(max(image["width"], 1)))
        repeat = size // len(row) + 1
        return (row * repeat)[:size]

    def build_frame(self, options):
        image = dict(self.image)
        payload_kind = options.get("payload", "image")
        pixels = self.image_bytes(self.block_id)
        chunks = b""
        for spec in filter(None, options.get("chunks", "").split(",")):
            chunk_id, data = spec.split(":")
            raw = bytes.fromhex(data)
            chunks += raw + struct.pack(">II", number(chunk_id), len(raw))
        image_chunk = number(options.get("imagechunk", "0xA5A50001"))
        if payload_kind == "image":
            payload_type = 0x0001
            data = pixels
        elif payload_kind == "extended":
            payload_type = 0x4001
            data = pixels + struct.pack(">II", image_chunk, len(pixels)) + chunks
        elif payload_kind == "chunk":
            payload_type = 0x0004
            data = pixels + struct.pack(">II", image_chunk, len(pixels)) + chunks
        else:
            raise ValueError("payload is image, chunk or extended")
        stamp = self.ticks()
        if payload_type == 0x0004:
            leader = struct.pack(">HHII", 0, payload_type, stamp >> 32, stamp & 0xFFFFFFFF)
        else:
            leader = struct.pack(">HHIIIIIIIHH", 0, payload_type, stamp >> 32, stamp & 0xFFFFFFFF,
                                 number(options.get("leaderformat", str(image["format"]))),
                                 number(options.get("leaderwidth", str(image["width"]))),
                                 number(options.get("leaderheight", str(image["height"]))),
                                 image["offsetx"], image["offsety"], 0, 0)
        if payload_type == 0x0004:
            trailer = struct.pack(">HHI", 0, payload_type, len(data))
        else:
            lines = number(options.get("trailerlines", str(image["height"])))
            trailer = struct.pack(">HHI", 0, payload_type, lines)
        return leader, data, trailer

    def send_frame(self, options):
        destination = self.stream_destination()
        if destination is None:
            return "error the stream channel has no destination"
        if "block" in options:
            self.block_id = number(options["block"]) & 0xFFFF
        else:
            self.block_id = self.block_id % 0xFFFF + 1
        block = self.block_id
        leader, data, trailer = self.build_frame(options)
        size = self.packet_payload()
        pieces = [data[i:i + size] for i in range(0, len(data), size)] or [b""]
        packets = {}

        def header(kind, pid):
            return struct.pack(">HHI", 0, block, (kind << 24) | (pid & 0xFFFFFF))

        packets[0] = header(1, 0) + leader
        for index, piece in enumerate(pieces, start=1):
            packets[index] = header(3, index) + piece
        packets[len(pieces) + 1] = header(2, len(pieces) + 1) + trailer
        drop = {number(p) for p in filter(None, options.get("drop", "").split(","))}
        for pid in sorted(packets):
            if pid not in drop:
                self.stream.sendto(packets[pid], destination)
        self.sent.append(Frame(block, packets, options.get("noresend", "0") != "1"))
        del self.sent[:-8]
        return "ok block=%d packets=%d" % (block, len(packets))

    def on_resend(self, body):
        if len(body) < 12:
            return
        _, block, first, last = struct.unpack(">HHII", body[:12])
        self.stats["resends"] += 1
        destination = self.stream_destination()
        for frame in self.sent:
            if frame.block != block or not frame.resendable or destination is None:
                continue
            for pid in range(first, min(last, max(frame.packets)) + 1):
                if pid in frame.packets:
                    self.stream.sendto(frame.packets[pid], destination)

    def set_streaming(self, on):
        was = self.streaming
        self.streaming = on
        if on and not was:
            self.after(0, self.stream_tick)

    def stream_tick(self):
        if not self.streaming:
            return
        if not self.silent and self.stream_destination() is not None:
            self.send_frame({})
        self.after(1.0 / max(self.frame_rate, 0.1), self.stream_tick)

    # Test control.

    def command(self, line):
        words = line.split()
        if not words:
            return "error empty command"
        name, rest = words[0], words[1:]
        options = dict(w.split("=", 1) for w in rest if "=" in w)
        plain = [w for w in rest if "=" not in w]
        try:
            return self.dispatch(name, plain, options)
        except (ValueError, IndexError, KeyError, struct.error) as error:
            return "error %s: %s" % (name, error)

    def dispatch(self, name, plain, options):
        m = self.memory
        if name == "ping":
            return "ok"
        if name == "state":
            controller = "%s:%d" % self.controller if self.controller else "none"
            return ("ok controller=%s privilege=%d mcport=%d mcaddress=%s scport=%d scaddress=%s "
                    "packetsize=%d heartbeat=%d" % (
                        controller, self.privilege(), m.word(REG_MC_PORT) & 0xFFFF,
                        ip_text(m.word(REG_MC_ADDRESS)), m.word(REG_SC_PORT) & 0xFFFF,
                        ip_text(m.word(REG_SC_ADDRESS)), m.word(REG_SC_PACKET_SIZE) & 0xFFFF,
                        m.word(REG_HEARTBEAT)))
        if name == "stats":
            return "ok " + " ".join("%s=%d" % item for item in self.stats.items())
        if name == "write":
            m.write(number(plain[0]), bytes.fromhex(plain[1]))
            return "ok"
        if name == "read":
            return "ok bytes=" + m.read(number(plain[0]), number(plain[1])).hex()
        if name == "silence":
            self.silent = plain[0] == "on"
            return "ok"
        if name == "delay":
            self.delay_ms = number(plain[0])
            self.pending = options.get("pending", "0") == "1"
            return "ok"
        if name == "fail":
            status = number(plain[1])
            if status == 0:
                self.faults.pop(plain[0], None)
            else:
                count = number(options["count"]) if "count" in options else None
                self.faults[plain[0]] = (status, count)
            return "ok"
        if name == "invalid":
            self.invalid.append((number(plain[0]), number(plain[1])))
            return "ok"
        if name == "hold":
            self.held_by_other = {"none": 0, "control": 2, "exclusive": 1}[plain[0]]
            return "ok"
        if name == "heartbeat":
            self.heartbeat_expires = plain[0] == "on"
            return "ok"
        if name == "actionkeys":
            self.action_keys = tuple(number(v) for v in plain[:3])
            return "ok"
        if name == "event":
            return self.send_event(options)
        if name == "acked":
            return "ok acked=%d" % (1 if number(plain[0]) in self.acked else 0)
        if name == "image":
            for key in ("width", "height", "format", "offsetx", "offsety"):
                if key in options:
                    self.image[key] = number(options[key])
            return "ok"
        if name == "frame":
            reply = "ok"
            for _ in range(number(options.get("count", "1"))):
                reply = self.send_frame(options)
            return reply
        if name == "stream":
            if "rate" in options:
                self.frame_rate = float(options["rate"])
            self.set_streaming(plain[0] == "on")
            return "ok"
        if name == "quit":
            self.running = False
            return "ok"
        return "error unknown command " + name

    def on_control_accept(self):
        client, _ = self.control.accept()
        self.clients[client] = b""

    def on_control_data(self, client):
        try:
            data = client.recv(65536)
        except OSError:
            data = b""
        if not data:
            del self.clients[client]
            client.close()
            return
        buffer = self.clients[client] + data
        while b"\n" in buffer:
            line, buffer = buffer.split(b"\n", 1)
            reply = self.command(line.decode(errors="replace").strip())
            try:
                client.sendall((reply + "\n").encode())
            except OSError:
                pass
        self.clients[client] = buffer

    def loop(self):
        while self.running:
            self.expire_privilege()
            self.run_timers()
            timeout = 0.05
            if self.timers:
                timeout = max(0.0, min(timeout, self.timers[0][0] - self.now()))
            readable = [self.gvcp, self.broadcast, self.message, self.control] + list(self.clients)
            ready, _, _ = select.select(readable, [], [], timeout)
            for sock in ready:
                if sock in (self.gvcp, self.broadcast):
                    self.on_gvcp(sock)
                elif sock is self.message:
                    self.on_message()
                elif sock is self.control:
                    self.on_control_accept()
                elif sock in self.clients:
                    self.on_control_data(sock)
        os.unlink(self.args.control)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--description", required=True)
    parser.add_argument("--zip", action="store_true")
    parser.add_argument("--xml-address", default="C0000000")
    parser.add_argument("--control", required=True)
    parser.add_argument("--mac", default="02:00:00:00:00:01")
    parser.add_argument("--ip", default="127.0.0.1")
    parser.add_argument("--vendor", default="LyrTest")
    parser.add_argument("--model", default="TestCam")
    parser.add_argument("--serial", default="TC0001")
    parser.add_argument("--version", default="1.0")
    parser.add_argument("--user-name", default="")
    parser.add_argument("--poke", action="append", default=[])
    parser.add_argument("--start-register", type=lambda t: int(t, 16))
    parser.add_argument("--stop-register", type=lambda t: int(t, 16))
    parser.add_argument("--frame-rate", type=float, default=10.0)
    parser.add_argument("--image", default="64x48x01080001")
    args = parser.parse_args()
    if not args.ip.startswith("127."):
        sys.exit("gvtestcamera: only loopback addresses (127.0.0.0/8)")
    Camera(args).loop()


if __name__ == "__main__":
    main()
