// The feedback relay, which takes the forms of the rate-app flow's unhappy players and hands them on. A form is
// multipart, its boundary given in quotes; what came is kept for tests to read on a control route.
import { multipartSections } from './diagnostics.js';
import { HttpError, PlainText } from './standin.js';

export function addFeedbackRoutes(standIn) {
    const received = [];

    standIn.route('POST', '/review', { auth: 'none', rawBody: true }, ({ request }) => {
        if (!/boundary="[^"]+"/.test(request.headers['content-type'] ?? ''))
            throw new HttpError(415, 'the boundary must be quoted');
        const sections = multipartSections(request);
        const fields = sections.filter((section) => !section.fileName)
            .map((section) => [section.name, section.bytes.toString('utf8')]);
        if (!fields.some(([name]) => name === 'review')) throw new HttpError(400, 'a form needs its "review"');
        received.push({ fields: Object.fromEntries(fields), order: fields.map(([name]) => name) });
        return new PlainText('ok');
    });

    standIn.route('GET', '/control/feedback', { auth: 'none' }, () => received);
}
