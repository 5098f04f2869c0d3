// The backend's report service, which takes the diagnostics reports that both hosts send: a
// multipart form with the zipped log folder as "File", a "message", and the metadata pairs. What it took is kept for
// tests to read on a control route, without the archive's bytes.
import { HttpError } from './standin.js';

export const diagnosticsPath = '/api/v1/diagnostics';

/// The sections of a multipart form: each with its name, its file name when it has one, and its bytes.
export function multipartSections(request) {
    const type = request.headers['content-type'] ?? '';
    const match = /^multipart\/form-data;\s*boundary=(?:"([^"]+)"|([^\s;]+))$/.exec(type);
    if (!match) throw new HttpError(415, 'the body must be multipart/form-data with a boundary');
    const boundary = Buffer.from(`--${match[1] ?? match[2]}`);
    const body = request.rawBody ?? Buffer.alloc(0);
    const sections = [];
    let start = body.indexOf(boundary);
    if (start !== 0) throw new HttpError(400, 'the form does not start with its boundary');
    for (;;) {
        start += boundary.length;
        if (body.subarray(start, start + 2).toString() === '--') break;
        const next = body.indexOf(boundary, start);
        if (next < 0) throw new HttpError(400, 'the form is cut short');
        const part = body.subarray(start + 2, next - 2);
        const split = part.indexOf('\r\n\r\n');
        if (split < 0) throw new HttpError(400, 'a section has no headers');
        const headers = part.subarray(0, split).toString('utf8');
        const disposition = /content-disposition: form-data; name="([^"]*)"(?:; filename="([^"]*)")?/i.exec(headers);
        if (!disposition) throw new HttpError(400, 'a section has no name');
        sections.push({ name: disposition[1], fileName: disposition[2], bytes: part.subarray(split + 4) });
        start = next;
    }
    return sections;
}

export function addDiagnosticsRoutes(standIn) {
    const received = [];

    standIn.route('POST', diagnosticsPath, { auth: 'optional', rawBody: true }, ({ request, user }) => {
        const sections = multipartSections(request);
        const file = sections.find((section) => section.name === 'File');
        if (!file || !file.fileName) throw new HttpError(400, 'a report needs its archive as "File"');
        if (file.bytes.subarray(0, 2).toString('latin1') !== 'PK') throw new HttpError(400, 'the archive is no zip');
        const fields = Object.fromEntries(sections.filter((section) => section !== file)
            .map((section) => [section.name, section.bytes.toString('utf8')]));
        if (typeof fields.message !== 'string') throw new HttpError(400, 'a report needs a "message"');
        received.push({ subject: user?.sub, fileName: file.fileName, fields });
        return undefined;
    });

    standIn.route('GET', '/control/diagnostics', { auth: 'none' }, () => received);
}
