"""Reads a kept message with Python's own mail parser: prints its sender, recipients, subject and text as
JSON strings, one a line, and writes each attachment into the folder given."""
import email
import email.policy
import json
import pathlib
import sys

message = email.message_from_bytes(pathlib.Path(sys.argv[1]).read_bytes(), policy=email.policy.default)
out = pathlib.Path(sys.argv[2])
print("from", json.dumps(str(message["From"]), ensure_ascii=False))
print("to", json.dumps(str(message["To"]), ensure_ascii=False))
print("subject", json.dumps(str(message["Subject"]), ensure_ascii=False))
print("body", json.dumps(message.get_body(("plain",)).get_content(), ensure_ascii=False))
for part in message.iter_attachments():
    (out / part.get_filename()).write_bytes(part.get_payload(decode=True))
    print("attachment", json.dumps(part.get_filename(), ensure_ascii=False))
