// The family backend's split service, which tells a device the variant of each running experiment. It is asked with
// no token, by the device's id and its language. Every device is in the control group until a test names another
// answer for its id on the control route.
import { HttpError } from './standin.js';

export const splitPath = '/api/v1/split';

const query = ['uuid', 'primary_usage', 'lang', 'app_store'];
const appStores = ['', 'apple', 'android'];
const controlGroup = { 'games.experiments.onboarding_skip_profile_creation': 'dont_skip' };

export function addSplitRoutes(standIn) {
    const answers = new Map();

    standIn.route('GET', splitPath, { auth: 'none' }, ({ url }) => {
        const names = [...url.searchParams.keys()];
        if (names.join(',') !== query.join(','))
            throw new HttpError(400, `the query holds ${query.join(', ')}, in this order, once each`);
        const uuid = url.searchParams.get('uuid');
        if (uuid === '') throw new HttpError(400, '"uuid" names the device');
        if (url.searchParams.get('primary_usage') !== 'social')
            throw new HttpError(400, '"primary_usage" must be "social"');
        if (!appStores.includes(url.searchParams.get('app_store')))
            throw new HttpError(400, `"app_store" is one of ${appStores.map((s) => `"${s}"`).join(', ')}`);
        return { result: { message: 'OK', code: 200 }, Content: answers.get(uuid) ?? { ...controlGroup } };
    });

    // What the split service answers one device: {uuid, content}, where content is any object, or null for none.
    standIn.route('POST', '/control/split', { auth: 'none' }, ({ body }) => {
        if (typeof body?.uuid !== 'string' || body.uuid === '') throw new HttpError(400, '"uuid" names the device');
        if (typeof body.content !== 'object' || Array.isArray(body.content))
            throw new HttpError(400, '"content" is an object, or null');
        answers.set(body.uuid, body.content);
        return undefined;
    });
}
