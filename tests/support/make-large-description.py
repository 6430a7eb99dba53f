#!/usr/bin/env python3
"""Writes a large GenICam description for the test camera: TestCamBig11.xml with many more
categories of register features (integers, floats, enumerations, booleans, strings), the size
real cameras' descriptions have (about 1 MB with the defaults).

    make-large-description.py OUTPUT [--categories N] [--features N]
"""

import argparse
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def feature(category, index, address):
    name = "%sSetting%d" % (category, index)
    kind = index % 5
    reg = """  <IntReg Name="%sReg">
    <Address>0x%X</Address>
    <Length>4</Length>
    <AccessMode>RW</AccessMode>
    <pPort>Device</pPort>
    <Sign>Unsigned</Sign>
    <Endianess>BigEndian</Endianess>
  </IntReg>
""" % (name, address)
    tip = "    <ToolTip>Setting %d of %s, as a camera of this kind offers it.</ToolTip>\n" % (index, category)
    if kind == 0:
        node = """  <Integer Name="%s" NameSpace="Custom">
%s    <pValue>%sReg</pValue>
    <Min>0</Min>
    <Max>4095</Max>
  </Integer>
""" % (name, tip, name)
    elif kind == 1:
        node = """  <Float Name="%s" NameSpace="Custom">
%s    <pValue>%sConverter</pValue>
    <Min>0</Min>
    <Max>409.5</Max>
    <Unit>ms</Unit>
  </Float>
  <Converter Name="%sConverter">
    <FormulaTo>FROM * 10</FormulaTo>
    <FormulaFrom>TO / 10</FormulaFrom>
    <pValue>%sReg</pValue>
    <Slope>Increasing</Slope>
  </Converter>
""" % (name, tip, name, name, name)
    elif kind == 2:
        entries = "".join("""    <EnumEntry Name="Mode%d">
      <Value>%d</Value>
    </EnumEntry>
""" % (k, k) for k in range(4))
        node = """  <Enumeration Name="%s" NameSpace="Custom">
%s%s    <pValue>%sReg</pValue>
  </Enumeration>
""" % (name, tip, entries, name)
    elif kind == 3:
        node = """  <Boolean Name="%s" NameSpace="Custom">
%s    <pValue>%sReg</pValue>
    <OnValue>1</OnValue>
    <OffValue>0</OffValue>
  </Boolean>
""" % (name, tip, name)
    else:
        node = """  <StringReg Name="%s" NameSpace="Custom">
%s    <Address>0x%X</Address>
    <Length>16</Length>
    <AccessMode>RW</AccessMode>
    <pPort>Device</pPort>
  </StringReg>
""" % (name, tip, address)
        return name, node
    return name, node + reg


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("output")
    parser.add_argument("--categories", type=int, default=50)
    parser.add_argument("--features", type=int, default=40)
    args = parser.parse_args()
    with open(os.path.join(HERE, "descriptions", "TestCamBig11.xml")) as f:
        text = f.read()
    categories = []
    body = []
    address = 0x100000
    for c in range(args.categories):
        category = "VendorBlock%02d" % c
        categories.append(category)
        names = []
        for i in range(args.features):
            name, node = feature(category, i, address)
            address += 0x20
            names.append(name)
            body.append(node)
        body.insert(len(body) - args.features, '  <Category Name="%s" NameSpace="Custom">\n%s  </Category>\n' % (
            category, "".join("    <pFeature>%s</pFeature>\n" % n for n in names)))
    root_end = "    <pFeature>UnimplementedControl</pFeature>\n"
    text = text.replace(root_end, root_end + "".join("    <pFeature>%s</pFeature>\n" % c for c in categories), 1)
    text = text.replace("</RegisterDescription>", "".join(body) + "</RegisterDescription>")
    with open(args.output, "w") as f:
        f.write(text)


if __name__ == "__main__":
    main()
